/*
 * Turns emulated time into host sleeps: wait_until() asks pacing_delay() how far ahead the moment
 * lies and sleeps that long.
 */
#include "platform/screens/frame_pacing.h"

#include <chrono>
#include <thread>

namespace {
constexpr double greatest_lag = 0.25;  // seconds

double host_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double pacing_delay(PacingAnchor& anchor, double emulated_time, double host_now) {
    if (!anchor.set) {
        anchor = {true, emulated_time, host_now};
        return 0.0;
    }
    // Anchored at emulated 10 and host 100, time 12 is due at 102; at host 101.5 the delay is 0.5.
    const double due = anchor.host + (emulated_time - anchor.emulated);
    const double delay = due - host_now;
    // Smaller lags keep the anchor, so later frames can catch up.
    if (delay < -greatest_lag || emulated_time < anchor.emulated) {
        anchor = {true, emulated_time, host_now};
        return 0.0;
    }
    return delay > 0.0 ? delay : 0.0;
}

void FramePacer::wait_until(double emulated_time) {
    const double delay = pacing_delay(anchor_, emulated_time, host_seconds());
    if (delay > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }
}
