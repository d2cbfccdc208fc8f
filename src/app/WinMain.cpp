// The program's entry point: the start-up question, the window, the music, the loop.
#include "app/Application.h"
#include "app/MainLoop.h"
#include "show/ShowFacts.h"
#include "platform/audio.h"
#include "platform/hooks.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int answer = MessageBoxA(nullptr, show::kStartQuestion, show::kStartCaption, MB_YESNO | MB_ICONQUESTION);
    // Owned for the whole run and never destroyed: the process ends with it alive.
    Application* application = new Application(answer != IDNO);
    if (!application->create()) {
        return 0;
    }
    // The show plays on whatever the sound library answers.
    hooks::markStep(hooks::Step::Sound, hooks::Edge::Begins);
    BASS_Init(-1, 44100, 0, application->window);
    BASS_Start();
    HSTREAM stream = BASS_StreamCreateFile(FALSE, show::kSoundtrackFile, 0, 0, 0);
    hooks::markStep(hooks::Step::Sound, hooks::Edge::Ends);
    application->alignTimeline();
    BASS_StreamPlay(stream, FALSE, 0);

    LoopEnd end = runMainLoop(*application);
    if (end.toggleFailed) {
        return 0;
    }
    BASS_SampleStop(stream);
    BASS_Free();
    application->destroyWindow();
    return end.exitCode;
}
