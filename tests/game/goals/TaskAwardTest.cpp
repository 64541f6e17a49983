/*
 * Exercises a reward chest in its three states, its claim callback and the pop-up that lists its
 * contents. MakeChest builds the named children first and adds the TaskAward component last.
 * SetStateType decides which parts are visible and whether OnClickGet raises ED_CallbackAwardGet.
 * OnClickUn opens the pop-up and starts its timed closing, which the last test follows by
 * advancing the clock.
 */
#include <gtest/gtest.h>

#include "GoalsFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/goals/AwardItem.h"
#include "game/goals/TaskAward.h"

namespace {

using grove::TaskAward;
using State = grove::TaskAward::StateType;

// A chest with the children its set-up finds by name.
class TaskAwardTest : public grove::testing::GoalsFixture {
  protected:
    TaskAward* MakeChest() {
        engine::World::BuildScope scope;
        engine::GameObject* chest = engine::GameObject::Create("TaskAward");
        engine::GameObject::Create("tx_slider", chest->transform())->AddComponent<engine::Text>();
        engine::GameObject::Create("btn_get", chest->transform())->AddComponent<engine::Button>();
        engine::GameObject::Create("btn_un", chest->transform())->AddComponent<engine::Button>();
        engine::GameObject::Create("go_check", chest->transform());
        engine::GameObject* tips = engine::GameObject::Create("go_tips", chest->transform());
        engine::GameObject* list = engine::GameObject::Create("list", tips->transform());
        // The tree holds a single AwardItem, yet a chest set up with two awards must end up with
        // two.
        engine::GameObject* item = engine::GameObject::Create("AwardItem", list->transform());
        engine::GameObject::Create("tx_count", item->transform())->AddComponent<engine::Text>();
        item->AddComponent<grove::AwardItem>();
        return chest->AddComponent<TaskAward>();
    }
    // Reads the object's own active flag, so the result doesn't depend on whether a parent is
    // hidden.
    static bool On(const engine::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(TaskAwardTest, EachStateShowsItsParts) {
    TaskAward* chest = MakeChest();
    EXPECT_FALSE(chest->go_tips->activeSelf()) << "hidden when made";
    struct Case {
        State state;
        bool slider, get, un, check;
    };
    // btn_un is on in both states where nothing can be claimed; the slider text and the check mark
    // tell these two apart. btn_get appears only in SetCanGet.
    for (Case c :
         {Case{State::SetUnGet, true, false, true, false}, Case{State::SetCanGet, true, true, false, false},
          Case{State::SetEnd, false, false, true, true}}) {
        chest->SetStateType(c.state);
        EXPECT_EQ(On(chest->tx_slider.get()), c.slider) << static_cast<int>(c.state);
        EXPECT_EQ(On(chest->btn_get.get()), c.get) << static_cast<int>(c.state);
        EXPECT_EQ(On(chest->btn_un.get()), c.un) << static_cast<int>(c.state);
        EXPECT_EQ(chest->go_check->activeSelf(), c.check) << static_cast<int>(c.state);
    }
}

TEST_F(TaskAwardTest, OnlyAClaimableChestRaisesItsClaimAndSettingUpAgainShowsEachRewardOnce) {
    TaskAward* chest = MakeChest();
    grove::AwardsData data;
    data.i_UnlockSlider = 40;
    data.lis_Awards.resize(2);
    chest->Init(data);
    // The second Init must replace the first one's items. If it added to them, awardItems would
    // hold four entries instead of two.
    chest->Init(data);
    EXPECT_EQ(chest->awardItems.size(), 2u);
    EXPECT_EQ(chest->tx_slider->text, "40");
    int raised = 0;
    chest->ED_CallbackAwardGet.Add([&](TaskAward*) { ++raised; });
    chest->SetStateType(State::SetEnd);
    // The handler is called directly, past the hidden button, so the state check has to sit in
    // OnClickGet itself. The listener is already attached, which makes the count of 0 meaningful.
    chest->OnClickGet();
    EXPECT_EQ(raised, 0) << "a claimed chest";
    chest->SetStateType(State::SetCanGet);
    chest->OnClickGet();
    EXPECT_EQ(raised, 1);
}

TEST_F(TaskAwardTest, TheContentsPopUpForThreeSecondsAndAnotherTapKeepsThemUp) {
    TaskAward* chest = MakeChest();
    chest->OnClickUn();
    EXPECT_TRUE(chest->go_tips->activeSelf());
    AdvanceSeconds(2.5);
    chest->OnClickUn();
    // This is 5 seconds after the first tap, whose 3-second wait would have ended at 3. The second
    // tap at 2.5 moves the end to 5.5, so the pop-up is still up here and gone at 6.
    AdvanceSeconds(2.5);
    EXPECT_TRUE(chest->go_tips->activeSelf()) << "the second tap restarted the wait";
    AdvanceSeconds(1.0);
    EXPECT_FALSE(chest->go_tips->activeSelf());
}

}  // namespace
