#pragma once
// A picture of each track of the level list for the level select: the lap
// seen from above, the road a bright band with a dark edge and the start a
// chequered mark, over the track's sky fading into its ground.

#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace content::detail {

// One per track of the level list, in its order; made once per run.
const std::vector<std::shared_ptr<engine::Texture2D>>& trackPictures();

}  // namespace content::detail
