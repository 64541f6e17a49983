#pragma once
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"

namespace grove::content::art {

// The drawings of the atlases: each fills the whole painter area (transparent around), scaled
// to its size, with a soft outline so it reads on any background.

engine::Color Shade(engine::Color c, float factor);

// A material: one of eight shapes by `variant`, in `tint`, with `glyph` in a small disc.
void Material(engine::Painter& p, int variant, engine::Color tint, std::string_view glyph);

// The equipment kinds by name ("Backpack", "Belt", "Clothing", "Hat", "Pet", "Shoe", "Weapon").
void EquipShape(engine::Painter& p, std::string_view kind, engine::Color fill, float x, float y, float size);
// An item of a kind and tier (0..3): the shape on a tier-coloured tile with tier pips.
void Equipment(engine::Painter& p, std::string_view kind, int tier);
// A small round badge with the kind's shape.
void KindBadge(engine::Painter& p, std::string_view kind);
// A blueprint sheet of the kind.
void Blueprint(engine::Painter& p, std::string_view kind);
engine::Color KindColor(std::string_view kind);
engine::Color QualityColor(int quality);

// Vehicles by their model name ("bike", "cargo_bike", "tricycle", "hatchback", "pickup", "van",
// "truck", "lorry", "tractor").
void Vehicle(engine::Painter& p, std::string_view name, engine::Color body);
// A round logo with a letter.
void Logo(engine::Painter& p, std::string_view letter, engine::Color color);

void Coin(engine::Painter& p);
void Diamond(engine::Painter& p);
void Gain(engine::Painter& p, std::string_view gainType);
void Buff(engine::Painter& p, std::string_view buff, bool locked);
void Padlock(engine::Painter& p, float cx, float cy, float size);

// A rounded panel for 9-slicing: fill, a lighter top band and an outline.
void Panel(engine::Painter& p, engine::Color fill, engine::Color outline, float radius);
void Digit(engine::Painter& p, char digit);
void Finger(engine::Painter& p);

}  // namespace grove::content::art
