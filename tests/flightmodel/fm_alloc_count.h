// Heap allocations of the test program through new since it started.
#pragma once

long fm_allocations();
