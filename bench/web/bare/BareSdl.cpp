// The same draw as the game's busiest frame, with bare SDL calls: the page hands over the
// list that bench.mjs took from the game's WebGL calls (every texture's size, the stage
// target's size and each copy's texture, target and destination), and every animation frame
// this program makes the same copies, alpha-blended, into the same target and canvas (the page
// times the frames itself, as it times the game's).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

// clang-format off
EM_JS(int, bare_list_length, (), { return (Module.bareList || []).length; });
EM_JS(double, bare_list_at, (int i), { return Module.bareList[i]; });
// clang-format on

struct Copy {
    int texture;  // -1: the stage target itself, copied onto the canvas; -2: a fill
    bool toTarget;
    SDL_FRect dst;
};

struct Bare {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<Copy> copies;
};
Bare g;

// A picture with the soft edges and holes of the game's art: every alpha from 0 to 255.
SDL_Texture* makeTexture(int w, int h) {
    std::vector<Uint32> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = Uint32((x * 255) / std::max(w, 1)) |
                                    Uint32(((y * 255) / std::max(h, 1)) << 8) | 0x400000u |
                                    (Uint32((x + y) & 0xff) << 24);
    SDL_Texture* t =
        SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void frame() {
    bool onTarget = false;
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    for (const Copy& c : g.copies) {
        if (c.toTarget != onTarget) {
            SDL_SetRenderTarget(g.renderer, c.toTarget ? g.target : nullptr);
            onTarget = c.toTarget;
        }
        if (c.texture == -2) {
            SDL_SetRenderDrawColor(g.renderer, 40, 80, 120, 160);
            SDL_RenderFillRectF(g.renderer, &c.dst);
            continue;
        }
        SDL_Texture* t = c.texture < 0 ? g.target : g.textures[size_t(c.texture)];
        if (t) SDL_RenderCopyF(g.renderer, t, nullptr, &c.dst);
    }
    if (onTarget) SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_RenderPresent(g.renderer);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The list: texture count, their sizes, the target's size, copy count, then per copy its
    // texture, whether it goes to the target, and its destination x, y, w, h.
    std::vector<double> list(static_cast<size_t>(bare_list_length()));
    for (size_t i = 0; i < list.size(); ++i) list[i] = bare_list_at(int(i));
    size_t at = 0;
    auto next = [&] { return at < list.size() ? list[at++] : 0.0; };
    int cssW = 0, cssH = 0;
    // clang-format off
    cssW = EM_ASM_INT({ return innerWidth; });
    cssH = EM_ASM_INT({ return innerHeight; });
    // clang-format on
    g.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cssW, cssH,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    g.renderer = SDL_CreateRenderer(
        g.window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!g.window || !g.renderer) return 1;
    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
    const int n = int(next());
    for (int k = 0; k < n; ++k) {
        const int w = int(next()), h = int(next());
        g.textures.push_back(w > 0 && h > 0 ? makeTexture(w, h) : nullptr);
    }
    const int tw = int(next()), th = int(next());
    if (tw > 0 && th > 0)
        g.target = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                     tw, th);
    const int copies = int(next());
    for (int k = 0; k < copies; ++k) {
        Copy c;
        c.texture = int(next());
        c.toTarget = next() != 0;
        c.dst = {float(next()), float(next()), float(next()), float(next())};
        if (c.texture < int(g.textures.size())) g.copies.push_back(c);
    }
    // clang-format off
    EM_ASM({ if (Module.bareReady) Module.bareReady(); });
    // clang-format on
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
