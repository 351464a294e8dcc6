// An engine header that a platform may include.
#pragma once
