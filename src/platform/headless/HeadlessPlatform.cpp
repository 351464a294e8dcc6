#include "platform/headless/HeadlessPlatform.h"
