/*
 * Carries the program's calls over to the page's JavaScript object, turning values into forms
 * JavaScript can take. Only next_display suspends the program; the others return as soon as the
 * page's method does.
 */
#include "platform/web/page.h"

#include <emscripten.h>

#include <cinttypes>
#include <cstdio>

// Each call goes to Module.page, the object index.html hands the module as it starts it.
namespace {
// The number crosses as a double, exact up to 2^53, and reaches the page as null while it is
// unknown.
EM_JS(void, offer_frame, (const uint32_t* rgba, int width, int height, bool numbered, double number, const char* hash),
      { Module["page"].offerFrame(rgba, width, height, numbered ? number : null, UTF8ToString(hash)); });
// The await lets the browser's event loop run, so keys and clicks are handled before the program
// resumes here.
EM_ASYNC_JS(void, next_display, (), { await Module["page"].nextDisplay(); });
EM_JS(int, take_key, (), { return Module["page"].takeKey(); });
EM_JS(void, save_picture, (const uint32_t* rgba, int width, int height),
      { Module["page"].savePicture(rgba, width, height); });
EM_JS(void, program_ended, (int status), { Module["page"].programEnded(status); });
EM_JS(void, pace_restarted, (int restarts), { Module["page"].paceRestarted(restarts); });
}  // namespace

void page_offer_frame(const uint32_t* rgba, int width, int height, bool numbered, int64_t number, uint64_t hash) {
    // Sixteen hex digits and the closing zero; the hash goes as text because a JavaScript number
    // cannot hold all 64 bits exactly.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    offer_frame(rgba, width, height, numbered, static_cast<double>(number), hex);
}

void page_next_display() { next_display(); }

int page_take_key() { return take_key(); }

void page_save_picture(const uint32_t* rgba, int width, int height) { save_picture(rgba, width, height); }

void page_program_ended(int status) { program_ended(status); }

void page_pace_restarted(int restarts) { pace_restarted(restarts); }
