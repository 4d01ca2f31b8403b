#include "tools/capture/answer_key.h"

#include "platform/machine/keyboard.h"
#include "tools/capture/machine_run_on.h"

namespace {
int answer = 0;
double answer_after = 0.0;
bool answered = false;

// A look at the buffer (wait clear) types nothing: only the prompt's wait brings the answer.
bool type_answer(bool wait) {
    if (!wait || answered) {
        return false;
    }
    machine_run_on(answer_after);
    keyboard_push(answer);
    answered = true;
    return true;
}
}  // namespace

void answer_key_install(int key, double seconds) {
    answer = key;
    answer_after = seconds;
    answered = false;
    keyboard_set_pump(type_answer);
}
