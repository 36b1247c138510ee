#pragma once

// The lists indexed by row or column that read as empty beyond what was written: sparse lists of
// integers (with the pixel sizes built on them) and lists of owned objects.
#include "core/GdObjectList.h"
#include "core/GdSizes.h"
#include "core/GdSparseList.h"
