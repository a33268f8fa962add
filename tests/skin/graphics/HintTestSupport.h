// What hint bubbles put on screen, seen through the one call every picture goes through,
// with the engine started around each test.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acHintWindow.h"
#include "tests/gui/GuiTestSupport.h"

namespace hinttest {

// A shown form with a panel, above other tests' windows, in the screen's bottom right
// corner where no other test puts its windows.
struct PanelForm {
  gui::TForm Form{nullptr};
  gui::TPanel* Panel;
  PanelForm() {
    Form.SetBounds(GetSystemMetrics(SM_CXSCREEN) - 320, GetSystemMetrics(SM_CYSCREEN) - 220, 300, 200);
    Panel = new gui::TPanel(&Form);
    Panel->SetParent(&Form);
    Panel->SetBounds(10, 10, 120, 80);
    Form.Show();
    guitest::LiftOverOtherTests(Form.Handle());
  }
};

struct Shown {
  HWND Window;
  gui::TPoint Pos;
  int Width, Height;
  uint8_t Alpha;
};

class ShownPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::RunEngineStartup();
    gui::InitApplication();
    old_ = skin::SetLayeredUpdate([this](HWND w, gui::TBitmap& b, gui::TPoint p, uint8_t a) {
      shown_.push_back({w, p, b.Width(), b.Height(), a});
      if (old_) old_(w, b, p, a);
    });
  }
  void TearDown() override {
    skin::SetLayeredUpdate(old_);
    skin::RunEngineShutdown();
  }
  // Handles messages until Done holds or a second and a half has gone by.
  template <class F>
  bool Until(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (!done() && std::chrono::steady_clock::now() < end) {
      gui::Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // As Until, with Done asked after each message. On a busy machine a fade's steps fall due
  // faster than they are painted, and one pass over the queue would run the whole fade:
  // here the test sees the fade at its first step.
  template <class F>
  bool UntilEachMessage(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    MSG msg;
    while (!done() && std::chrono::steady_clock::now() < end) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return done();
  }

  skin::TacLayeredUpdate old_;
  std::vector<Shown> shown_;
};

// The same with the test skin loaded in the default manager, for bubbles drawn from its
// sections.
template <class Base>
class WithTestSkin : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    manager = std::make_unique<skin::TsSkinManager>(nullptr);
    manager->SetSkinDirectory(std::string("Z:") + KORVAN_TEST_SKIN);
    manager->SetSkinName("Korvan Test");
    ASSERT_TRUE(manager->IsSkinLoaded());
  }
  void TearDown() override {
    manager.reset();
    Base::TearDown();
  }
  std::unique_ptr<skin::TsSkinManager> manager;
};

}  // namespace hinttest
