// The entry points that each of the four programs supplies and the platform
// layer calls. The platform library never includes a program's settings
// header: where it needs the settings it calls these.
#pragma once
