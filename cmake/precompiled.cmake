# Headers that most of our files include and that cost the most to parse (the JSON library
# through the registry, GLM through the engine's maths, the standard containers; GoogleTest in the
# tests) are parsed once per target instead of once per file.
set(YATZY_PRECOMPILED_HEADERS <nlohmann/json.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp>
    <deque> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map>
    <vector>)

function(yatzy_precompile target)
    target_precompile_headers(${target} PRIVATE ${YATZY_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
