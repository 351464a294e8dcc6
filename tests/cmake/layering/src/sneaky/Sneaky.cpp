#include "sneaky/Sneaky.h"
