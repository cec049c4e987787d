#pragma once
// Control ids that every dialog shares. Each control carries its id as objectName, so tests and
// screenshots find it; a dialog's own ids are named once in its header, in namespace ctl::<dialog>.
namespace ctl {
inline constexpr char kOk[] = "1";
inline constexpr char kCancel[] = "2";
} // namespace ctl
