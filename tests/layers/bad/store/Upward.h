#pragma once
// A store header that reaches up into the dialogs and pulls in Qt: both lines must be named.
#include "platform/Files.h"
#include "ui/widgets/LineListView.h"
#include <QString>
