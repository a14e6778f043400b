#pragma once
// The one look every screen shares: a dark translucent panel colour, an
// accent for primary actions, gold for money, white text, and the text sizes
// at the 1280 x 720 canvas.

#include "engine/math/Color.h"

namespace content::widgets::theme {

// Panels and cards, dark and a little see-through.
inline const engine::Color kPanel{0.06f, 0.08f, 0.12f, 0.88f};
// A card on a panel, one step lighter.
inline const engine::Color kCard{0.13f, 0.16f, 0.22f, 0.96f};
// Primary actions; its captions are dark.
inline const engine::Color kAccent{1.0f, 0.52f, 0.1f, 1.0f};
// Other buttons; their captions are white.
inline const engine::Color kSecondary{0.22f, 0.27f, 0.36f, 1.0f};
// Money: coin totals and prices.
inline const engine::Color kGold{1.0f, 0.8f, 0.22f, 1.0f};
inline const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kTextDim{0.74f, 0.78f, 0.86f, 1.0f};
inline const engine::Color kTextOnAccent{0.08f, 0.08f, 0.11f, 1.0f};
// Screens that dim what lies behind them.
inline const engine::Color kShade{0.02f, 0.03f, 0.05f, 0.72f};

inline constexpr int kSmallSize = 20;
inline constexpr int kBodySize = 24;
inline constexpr int kButtonSize = 30;
inline constexpr int kHeadingSize = 46;
inline constexpr int kTitleSize = 84;

inline constexpr float kRadius = 18.0f;

}  // namespace content::widgets::theme
