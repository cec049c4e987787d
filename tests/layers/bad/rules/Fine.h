#pragma once
#include "store/CObDoc.h"
