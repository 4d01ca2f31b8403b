// Real-time pacing: the show's emulated time is held against the host's clock by sleeping.
#pragma once

// Ties one emulated instant to one host instant; the show is on time when every emulated
// second after it takes one host second.
struct PacingAnchor {
    bool set = false;
    double emulated = 0.0;
    double host = 0.0;
};

// How long to sleep, in host seconds, before the moment of emulated_time may be shown.
// The first call anchors. A show that has fallen further behind than it can catch up without a
// visible rush (the host was busy, the window was dragged) is anchored again at the present.
double pacing_delay(PacingAnchor& anchor, double emulated_time, double host_now);

// Sleeps on the host's steady clock until emulated_time is due.
class FramePacer {
public:
    void wait_until(double emulated_time);

private:
    PacingAnchor anchor_;
};
