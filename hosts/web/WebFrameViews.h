#pragma once

#include <memory>

#include "hosts/web/FrameViews.h"

namespace rt {

// The game page's frame views: frames.js draws the frames, and its reports reach the views
// through the ravun_frame_* functions. One per page.
std::shared_ptr<FrameViews> makeWebFrameViews();

}  // namespace rt
