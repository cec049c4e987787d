#pragma once
// The colour dialog over the settings file's colours (0x00BBGGRR).
#include <optional>

class QWidget;

// The colour chosen starting from `rgb`; nothing when the dialog was cancelled.
std::optional<int> chooseColour(int rgb, QWidget* parent);
