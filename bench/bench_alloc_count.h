// Counts every heap allocation the process makes through new, so that a
// benchmark can report how many one frame or one pass makes.
#pragma once

// Allocations through new since the process started.
long bench_allocations();
