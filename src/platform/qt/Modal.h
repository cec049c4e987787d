#pragma once
// The one seam through which every modal dialog runs, so that tests can drive an
// inner dialog and return its result instead of entering a nested event loop.
#include <functional>

class QDialog;

// Runs `dialog` modally and returns its result (QDialog::Accepted / Rejected).
int runModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog&)>;
// Replaces how dialogs run (tests); an empty hook restores exec(). Returns the hook it replaced.
ModalHook setModalHook(ModalHook hook);
// The hook dialogs run through now; empty: exec().
ModalHook currentModalHook();
