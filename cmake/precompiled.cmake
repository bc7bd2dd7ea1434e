# Headers that most of our files include and that cost the most to parse (GLM through the
# engine's maths, the standard containers; GoogleTest and the JSON library in the tests and the
# driver, which read and write JSON throughout) are parsed once per target instead of once per
# file. The JSON library is not in the common list: the engine's headers do not use it.
set(YATZY_PRECOMPILED_HEADERS <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp>
    <deque> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map>
    <vector>)

function(yatzy_precompile target)
    target_precompile_headers(${target} PRIVATE ${YATZY_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
