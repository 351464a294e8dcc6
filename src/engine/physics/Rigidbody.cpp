#include "engine/physics/Rigidbody.h"
