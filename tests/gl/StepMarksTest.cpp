// The start-up and re-creation steps that vesko-bench times: the entry point run whole, one F1
// press, then Escape; the step hook must see each step begin and end once per run of it, in
// the order the program takes them, around the work it names.
#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using hooks::Edge;
using hooks::Step;

struct Marked {
    Step step;
    Edge edge;
    bool hadContext;  // the Application held a GL context when the mark was made

    bool operator==(const Marked& other) const {
        return step == other.step && edge == other.edge && hadContext == other.hadContext;
    }
};

void PrintTo(const Marked& marked, std::ostream* out) {
    const char* const names[] = {"Create", "LoadAll", "Sound", "AlignTimeline", "DestroyWindow", "ToggleFullscreen"};
    *out << names[static_cast<int>(marked.step)] << (marked.edge == Edge::Begins ? " begins" : " ends")
         << (marked.hadContext ? " (GL context)" : " (no context)");
}

class StepMarks : public ::testing::Test {
protected:
    ~StepMarks() override {
        // The program never frees its Application; a test that runs it again must.
        delete theApplication;
        theApplication = nullptr;
        hooks::reset();
    }
};

TEST_F(StepMarks, EachStepBeginsAndEndsAroundItsWork) {
    std::vector<Marked> marks;
    hooks::setStepHook([&](Step step, Edge edge) {
        marks.push_back({step, edge, theApplication && theApplication->glContext != nullptr});
    });
    // Windowed; the offscreen display has no 800x600 mode, so F1 stays windowed after asking.
    hooks::setMessageBoxHook([](HWND, const std::string& text, const std::string&, UINT type) {
        if (text == show::kStartQuestion) {
            return IDNO;
        }
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    int passes = 0;
    hooks::setIdleHook([&] {
        ++passes;
        if (passes == 3) {
            PostMessageA(theApplication->window, WM_KEYDOWN, VK_F1, 1);
        } else if (passes == 6) {
            PostMessageA(theApplication->window, WM_KEYDOWN, VK_ESCAPE, 1);
        } else if (passes == 300) {
            PostQuitMessage(99);  // a loop that should have ended
        }
    });

    char commandLine[] = "";
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW), 0);

    const std::vector<Marked> expected = {
        // Start-up: the window and context, with every scene loaded inside them.
        {Step::Create, Edge::Begins, false},
        {Step::LoadAll, Edge::Begins, true},
        {Step::LoadAll, Edge::Ends, true},
        {Step::Create, Edge::Ends, true},
        {Step::Sound, Edge::Begins, true},
        {Step::Sound, Edge::Ends, true},
        {Step::AlignTimeline, Edge::Begins, true},
        {Step::AlignTimeline, Edge::Ends, true},
        // F1: the old window goes, the new one loads every scene again.
        {Step::DestroyWindow, Edge::Begins, true},
        {Step::DestroyWindow, Edge::Ends, false},
        {Step::ToggleFullscreen, Edge::Begins, false},
        {Step::LoadAll, Edge::Begins, true},
        {Step::LoadAll, Edge::Ends, true},
        {Step::ToggleFullscreen, Edge::Ends, true},
        // Escape: the window goes at the end.
        {Step::DestroyWindow, Edge::Begins, true},
        {Step::DestroyWindow, Edge::Ends, false},
    };
    EXPECT_EQ(marks, expected);
}

TEST_F(StepMarks, TheHookSeesMarksUntilReset) {
    hooks::markStep(Step::Create, Edge::Begins);
    std::vector<Step> seen;
    hooks::setStepHook([&](Step step, Edge) { seen.push_back(step); });
    {
        hooks::StepMark mark(Step::Sound);
    }
    hooks::reset();
    hooks::markStep(Step::Sound, Edge::Ends);
    EXPECT_EQ(seen, (std::vector<Step>{Step::Sound, Step::Sound}));
}

}  // namespace
