# The app: the base layer, the controllers (match, progress, shop, services, presentation) and
# the scene builders.
file(GLOB_RECURSE YATZY_APP_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/base/*.cpp
    ${PROJECT_SOURCE_DIR}/match/*.cpp
    ${PROJECT_SOURCE_DIR}/progress/*.cpp
    ${PROJECT_SOURCE_DIR}/shop/*.cpp
    ${PROJECT_SOURCE_DIR}/services/*.cpp
    ${PROJECT_SOURCE_DIR}/presentation/*.cpp
    ${PROJECT_SOURCE_DIR}/scenes/*.cpp)
add_library(yatzy_app STATIC ${YATZY_APP_SOURCES})
target_include_directories(yatzy_app PUBLIC ${PROJECT_SOURCE_DIR})
# The engine's folders it includes and the game's art; never a backend or a service
# implementation (the store notice, which the coin store shows for a pack it cannot add, is the
# engine's panel, drawn with its overlay kit). The data files are JSON, and so is what
# the driver and the page's hooks answer.
target_link_libraries(yatzy_app PUBLIC yatzy_core yatzy_anim yatzy_ui yatzy_world yatzy_audio
                      yatzy_store yatzy_time yatzy_services yatzy_art yatzy_rules yatzy_solver
                      yatzy_store_notice nlohmann_json::nlohmann_json
                      PRIVATE yatzy_warnings)
yatzy_precompile(yatzy_app)
# The checkout's data files (built_assets_dir()): what the tests read, the entry points' default.
target_compile_definitions(yatzy_app PRIVATE YATZY_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
# The coach's table, made by the build (main/CMakeLists.txt); read at the coach's first use.
target_compile_definitions(yatzy_app PRIVATE
                           YATZY_COACH_TABLE="${PROJECT_BINARY_DIR}/main/assets/coach_table.bin")
