// Another platform.
#pragma once
