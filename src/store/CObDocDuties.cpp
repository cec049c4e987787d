/*
 * Overwrites the roles of the local list position by position and saves them as one operation,
 * refusing a list of another length.
 */
#include "store/CObDoc.h"
#include "store/StringIds.h"

bool CObDoc::StoreLocalRoles(const std::vector<std::uint16_t>& roles)
{
    if (roles.size() != m_local.size())
        return false;
    return runOperation(SaveOp::StoreLocalRoles, [&] {
        for (std::size_t i = 0; i < roles.size(); ++i)
            m_local[i].roles = roles[i];
        return saveLocalRolesSteps();
    });
}
