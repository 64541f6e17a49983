#pragma once
#include <memory>
#include <string>

#include "engine/render/TextTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text element: UTF-8 with <color=#RRGGBB> tags, drawn at its size times the canvas scale so
// it stays sharp. Lines wrap inside the rectangle unless horizontal overflow is allowed; text
// taller than the rectangle overflows it. Best fit shrinks the size until the text fits.
class Text : public Graphic {
  public:
    enum class HorizontalWrap { Wrap, Overflow };

    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}
    ENGINE_CLONEABLE(Text)

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void Populate(UIMesh& mesh, const UIDrawContext& context) override;
    // Unwrapped width and wrapped height, in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size actually used after best fit (the last drawn frame's).
    int fontSizeUsed() const { return cache_.usedSize; }

  private:
    TextSettings SettingsFor(float scale, const Rect& r) const;
    // What was last drawn; a copy starts without it.
    struct Cache {
        TextSettings request;
        float rectHeight = -1;
        glm::ivec3 bestFit{-1};  // on, smallest and largest size of the last fit
        int usedSize = 0;
        std::shared_ptr<Texture> texture;
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) { return *this; }
    } cache_;
};

}  // namespace engine
