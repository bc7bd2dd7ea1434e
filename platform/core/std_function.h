// std::function for the engine's headers. The standard library here offers it alone, without
// the rest of <functional> (searchers, binders, hash tables), which those headers do not need;
// elsewhere the whole header is used.
#pragma once

#if __has_include(<bits/std_function.h>)
#include <bits/std_function.h>
#else
#include <functional>
#endif
