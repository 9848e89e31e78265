#include "common/SharedState.h"
