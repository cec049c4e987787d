#pragma once
// The table index of an entry by its id, in constant time, for a table whose entries carry a
// 16-bit `id` (the congregations, the brothers). Built on the first lookup. Entries may move
// (sorting, erasing): a lookup that finds another entry at the remembered place builds the index
// again. A table that gains an entry calls `invalidate()`; as a safety net, a miss on a table whose
// size changed since the index was built builds it again too. The first entry of an id wins, as a
// search from the top finds it: a table with an id twice (damaged files) is searched from the top
// until it gains an entry again.
#include <cstddef>
#include <optional>
#include <vector>

class IdIndex
{
  public:
    void invalidate() { m_built = false; }

    template <class Table> std::optional<int> find(const Table& table, int id) const
    {
        if (id <= 0 || id > kMaxId)
            return std::nullopt;
        if (m_built && m_repeated)
            return searchFromTheTop(table, id);
        for (int pass = 0; pass < 2; ++pass) {
            if (!m_built || (pass == 0 && m_size != table.size() && at(id) < 0))
                build(table);
            if (m_repeated)
                return searchFromTheTop(table, id);
            const int i = at(id);
            if (i >= 0 && static_cast<std::size_t>(i) < table.size() && table[i].id == id)
                return i;
            if (i < 0 && m_size == table.size())
                return std::nullopt;
            m_built = false; // the entry has moved or gone
        }
        return std::nullopt;
    }

  private:
    static constexpr int kMaxId = 65535;

    int at(int id) const { return m_built ? m_at[static_cast<std::size_t>(id)] : -1; }
    template <class Table> static std::optional<int> searchFromTheTop(const Table& table, int id)
    {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].id == id)
                return static_cast<int>(i);
        return std::nullopt;
    }
    template <class Table> void build(const Table& table) const
    {
        m_at.assign(kMaxId + 1, -1);
        m_repeated = false;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int id = table[i].id;
            if (id <= 0 || id > kMaxId)
                continue;
            m_repeated = m_repeated || m_at[static_cast<std::size_t>(id)] >= 0;
            if (m_at[static_cast<std::size_t>(id)] < 0)
                m_at[static_cast<std::size_t>(id)] = static_cast<int>(i);
        }
        m_size = table.size();
        m_built = true;
    }

    mutable std::vector<int> m_at;
    mutable std::size_t m_size = 0;
    mutable bool m_built = false;
    mutable bool m_repeated = false; // an id is in the table twice
};
