/*
 * Opens the screen after engine set-up and closes it before engine tear-down.
 */
#include "RenderFixture.h"

namespace grove::testing {

void RenderFixture::SetUpSized(int width, int height) {
    EngineFixture::SetUp();
    OpenScreen(width, height);
}

void RenderFixture::TearDown() {
    CloseScreen();
    EngineFixture::TearDown();
}

}  // namespace grove::testing
