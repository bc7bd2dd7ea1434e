// Field tables on a small controller of every kind: the names its objects are registered under
// (lists indexed, empty entries listed but not registered), the values as a writer receives
// them, a field read only while its condition holds, and enumeration names.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Puts one field table through its three uses: listing and registering objects by name, writing
// values out as a record, and describing fields by kind. The table holds no object of its own, so
// each test fills in a Sample and passes its address along with the table. Object fields go
// through object_names and register_fields into the engine's registry, while value fields go
// through write into a TextWriter, whose text is compared with the expected record. The engine
// comes from the headless fixture, so the registered objects have to be created there first.
struct Sample {
    // The names given to enumeration() follow the order of these enumerators, so Keen, with value
    // 1, comes out as 'Keen'. Reorder both together.
    enum class Mood { Calm, Keen };
    int score = 7;
    float scale = 0.5f;
    bool ready = true;
    std::string name = "dice";
    Mood mood = Mood::Keen;
    std::vector<int> values{1, 2};
    platform::Color tint{1.0f, 0.5f, 0.25f, 1.0f};
    platform::SceneObject* panel = nullptr;
    platform::Label* caption = nullptr;
    std::vector<platform::SceneObject*> marks;
    bool shown = false;

    // The table is built on the first call and shared afterwards; it keeps member pointers and
    // functions, not values, which is why one table serves every Sample. only_while applies just
    // to the entry before it, "twice": with shown false, tint is still written and panel is still
    // listed.
    static const platform::FieldTable& fields() {
        static const auto table =
            platform::Fields<Sample>("Sample")
                .value("score", &Sample::score)
                .value("scale", &Sample::scale)
                .value("ready", &Sample::ready)
                .value("name", &Sample::name)
                .enumeration("mood", &Sample::mood, {"Calm", "Keen"})
                .value("values", &Sample::values)
                .value("tint", &Sample::tint)
                .computed("twice", [](const Sample& s) { return s.score * 2; })
                .only_while([](const Sample& s) { return s.shown; })
                .object("panel", &Sample::panel)
                .object("caption", &Sample::caption)
                .objects("marks", &Sample::marks);
        return table;
    }
};

// Writes what it receives as text, in order.
class TextWriter : public platform::FieldWriter {
public:
    std::string out;

    void integer(std::int64_t v) override { out += std::to_string(v) + " "; }

    // The suffix makes the two integer calls distinguishable: a signed field such as score
    // arriving here would read "7u" and fail the comparison.
    void unsigned_integer(std::uint64_t v) override { out += std::to_string(v) + "u "; }

    // std::to_string gives six decimals, so 0.5 becomes "0.500000" and is cut to "0.50". Two
    // decimals survive only for values from 0 up to 10.
    void number(double v) override { out += std::to_string(v).substr(0, 4) + " "; }

    void boolean(bool v) override { out += v ? "true " : "false "; }

    // The quotes show that a value arrived as text, which is how an enumeration's name is told
    // from a bare number.
    void text(std::string_view v) override { out += "'" + std::string(v) + "' "; }

    void begin_list() override { out += "[ "; }

    void end_list() override { out += "] "; }

    void begin_record() override { out += "{ "; }

    void key(std::string_view name) override { out += std::string(name) + ": "; }

    void end_record() override { out += "} "; }
};

class Fields : public test::HeadlessTest {};

TEST_F(Fields, ObjectFieldsAreNamedByClassAndIndexAndEmptyOnesAreNotRegistered) {
    Sample s;
    platform::SceneObject& panel = engine().create_object("panel");
    platform::SceneObject& mark = engine().create_object("mark");
    s.panel = &panel;
    s.caption = &engine().create_object("caption").add_component<platform::Label>();
    // The empty entry comes first to show that the index is the position in the list: mark becomes
    // marks[1], although it is the only one registered.
    s.marks = {nullptr, &mark};

    const auto names = Sample::fields().object_names(&s);
    ASSERT_EQ(names.size(), 4u);
    // The order matters, since the vectors are compared whole: table order, then list order. A
    // Label field stands for the object that carries it.
    const std::vector<std::pair<std::string, platform::SceneObject*>> expected = {
        {"Sample.panel", &panel},
        {"Sample.caption", &s.caption->object()},
        {"Sample.marks[0]", nullptr},
        {"Sample.marks[1]", &mark}};
    EXPECT_EQ(names, expected);

    platform::register_fields(engine().registry(), Sample::fields(), &s);
    EXPECT_EQ(engine().registry().find("Sample.panel"), &panel);
    EXPECT_EQ(engine().registry().find("Sample.caption"), &s.caption->object());
    EXPECT_EQ(engine().registry().find("Sample.marks[0]"), nullptr);
    EXPECT_EQ(engine().registry().find("Sample.marks[1]"), &mark);
    EXPECT_EQ(engine().registry().name_of(mark), "Sample.marks[1]");
}

// Entries of an array, each an object field of its own name (as the settings panel's words are).
TEST_F(Fields, AComputedObjectIsRegisteredUnderItsOwnNameAndAnEmptyOneIsNot) {
    struct Pair {
        std::array<platform::Label*, 2> words{};
    };

    // A member pointer cannot name a single array element, so a function picks each one and the
    // entry gets a name without an index.
    const auto table = platform::Fields<Pair>("Pair")
                           .computed_object("left", [](const Pair& p) { return p.words[0]; })
                           .computed_object("right", [](const Pair& p) { return p.words[1]; });
    Pair p;
    // words[0] stays null from the braces in Pair, which makes "left" the empty case.
    p.words[1] = &engine().create_object("word").add_component<platform::Label>();
    platform::register_fields(engine().registry(), table, &p);
    EXPECT_EQ(table.find("right")->kind, platform::FieldKind::Object);
    EXPECT_EQ(engine().registry().find("Pair.left"), nullptr);
    EXPECT_EQ(engine().registry().find("Pair.right"), &p.words[1]->object());
}

TEST_F(Fields, ValuesReachTheWriterAsOneRecordAndAConditionalOneOnlyWhileItHolds) {
    Sample s;
    TextWriter w;
    Sample::fields().write(&s, w);
    // The trailing space belongs to the text, as each piece ends with one. "twice" is absent
    // because shown starts false, and the null panel and caption and the empty marks do not appear
    // either.
    EXPECT_EQ(w.out, "{ score: 7 scale: 0.50 ready: true name: 'dice' mood: 'Keen' values: [ 1 2 ] "
                     "tint: [ 1.00 0.50 0.25 1.00 ] } ");

    s.shown = true;
    s.mood = Sample::Mood::Calm;
    // A new writer is needed because out only grows; the first record would otherwise still be in
    // it.
    TextWriter again;
    Sample::fields().write(&s, again);
    EXPECT_NE(again.out.find("mood: 'Calm' "), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("twice: 14 "), std::string::npos) << again.out;
}

TEST_F(Fields, TheTableListsEachFieldsKindAndItsEnumerationNames) {
    const platform::FieldTable& t = Sample::fields();
    EXPECT_EQ(t.class_name(), "Sample");
    ASSERT_NE(t.find("mood"), nullptr);
    EXPECT_EQ(t.find("mood")->kind, platform::FieldKind::Enum);
    EXPECT_EQ(t.find("mood")->enum_names, (std::vector<std::string>{"Calm", "Keen"}));
    // A list reports the kind of its elements, and is_list alone tells it from a single value.
    EXPECT_EQ(t.find("values")->kind, platform::FieldKind::Int);
    EXPECT_TRUE(t.find("values")->is_list);
    EXPECT_EQ(t.find("tint")->kind, platform::FieldKind::Color);
    EXPECT_EQ(t.find("marks")->kind, platform::FieldKind::Object);
    EXPECT_TRUE(t.find("marks")->is_list);
    EXPECT_EQ(t.find("nothing"), nullptr);
}

} // namespace
