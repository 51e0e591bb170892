#include "common/ClipPause.h"

#include "runtime/display/Clip.h"

namespace ravu {

void ClipPause::wait(std::function<void()> onTap) {
    cancel();
    clip_->stop();
    tap_ = clip_->listen(rt::EventType::Press, [this, onTap = std::move(onTap)](rt::PointerEvent&) {
        // The handler list keeps this function alive while it runs, so it may go right away.
        cancel();
        onTap();
    });
}

void ClipPause::cancel() {
    tap_.reset();
}

}  // namespace ravu
