#include "engine/render/LineRenderer.h"
