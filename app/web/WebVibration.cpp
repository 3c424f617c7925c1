/*
 * Passes the page's vibrate call the largest of the requested durations, and returns early on an
 * empty list, where max_element gives an end iterator that must not be dereferenced.
 */
#include "app/web/WebVibration.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/haptics/Haptics.h"

namespace web {

namespace {

EM_JS(void, PageVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void WebVibration::Play(const engine::Haptics& haptics) {
    const auto& requests = haptics.Requests();
    if (requests.empty()) return;
    PageVibrate(*std::max_element(requests.begin(), requests.end()));
}

}  // namespace web
