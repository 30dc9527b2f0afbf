/*
 * Shows the text of a power of two on labels and checks that it changes with the power. Each label
 * gets its own component, but they share one variable and one table, so a single SetValue reaches
 * them both. The change is announced through the Dispatcher, which is why a test calls Step before
 * it reads a label again.
 */
#include "board/UIText_DisplayFormattedPowerOfTwo.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;

class PowerOfTwoTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    engine::ui::Label& Show(TextCase textCase, std::string context) {
        engine::SceneObject& object = scene().CreateObject("Text");
        object.AddComponent<engine::ui::RectTransform>();
        auto& label = object.AddComponent<engine::ui::Label>();
        // Is handed the label, so the label has to exist first. The text is already there when
        // Show returns, without a Step.
        object.AddComponent<UIText_DisplayFormattedPowerOfTwo>(label, power, table, textCase,
                                                               std::move(context));
        return label;
    }

    // Lists powers 1 and 10 only, which makes 12 a power with no entry. For 10 the label takes
    // DisplayValue 1k, not Value 1024.
    PossibleValuesScriptableObject table = *PossibleValuesScriptableObject::FromJson(
        R"([{"Power": 1, "Length": 1, "AbbreviationKey": 0, "DisplayValue": "2", "Value": "2"},
            {"Power": 10, "Length": 4, "AbbreviationKey": 1, "DisplayValue": "1k", "Value": "1024"}])");
    IntVariable power{"power", 10};
};

// The number of the block, cased and set in its context; it follows the power, and a
// power the table lacks shows nothing rather than a wrong number.
TEST_F(PowerOfTwoTextTest, ShowsTheBlocksNumberInItsContextAndFollowsThePower) {
    engine::ui::Label& plain = Show(TextCase::AsIs, "");
    engine::ui::Label& framed = Show(TextCase::UPPERCASE, "x{0}");
    EXPECT_EQ(plain.Text(), "1k");
    EXPECT_EQ(framed.Text(), "x1K");

    power.SetValue(1);
    Step();
    EXPECT_EQ(framed.Text(), "x2");
    power.SetValue(12);
    Step();
    EXPECT_EQ(plain.Text(), "");
}

} // namespace
