/*
 * Follows a loading screen from its start signal to a full bar. Adding the component fires
 * startSystems, the bar then creeps up but stays below half, and the initialized event lets it run
 * to the end.
 */
#include "shell/uitools/UIBehaviour_Loading.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ProgressBar.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class UIBehaviour_LoadingTest : public testsupport::EngineFixture {
protected:
    SimpleEvent startSystems;
    SimpleEvent initialized;
};

TEST_F(UIBehaviour_LoadingTest, StartsTheServicesOnceFillsHalfwayAndCompletesWhenTheyAreReady) {
    int starts = 0;
    // Subscribed before the component is added, because the start signal goes out during
    // AddComponent and would otherwise be missed.
    startSystems.Subscribe([&starts] { ++starts; });
    engine::SceneObject& object = scene().CreateObject("Loading");
    object.AddComponent<engine::ui::RectTransform>();
    auto& bar = object.AddComponent<ProgressBar>(nullptr);
    object.AddComponent<UIBehaviour_Loading>(bar, startSystems, initialized);
    EXPECT_EQ(starts, 1);
    // Dividing a duration by kFrame gives the number of frames to step, rounded down by the cast.
    StepFrames(static_cast<int>(2.5 / kFrame));
    EXPECT_GT(bar.FillAmount(), 0.1f);
    EXPECT_LT(bar.FillAmount(), 0.5f);

    initialized.Invoke();
    // A second signal must neither restart the services nor disturb the filling.
    initialized.Invoke();
    StepFrames(static_cast<int>(0.3 / kFrame));
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(initialized.ListenerCount(), 0u) << "it stops listening once ready";
}

} // namespace
