/*
 * Gives all sprite painters one shape: a request goes in by const reference and a finished
 * SpriteArt comes back by value. Because they all match Painter, a painter can be handed to other
 * code as a plain function pointer. None of them takes a cairo context, so one painter reuses
 * another by calling it and painting the surface of the canvas it returns. A change to the
 * signature has to be made in the alias and in every declaration and definition together.
 */
#pragma once
// The painters behind PaintSprite, grouped by family; each fills the request's canvas.
#include "art/Sprites.h"

namespace tools::painters {

using Painter = SpriteArt (*)(const SpriteRequest&);

// Coloured icons (IconPainters.cpp)
SpriteArt Coin(const SpriteRequest&);
SpriteArt Star(const SpriteRequest&);
SpriteArt StarEmpty(const SpriteRequest&);
// RewardHints stamps this icon three times, asking for 256 by 256 pixels each time and turning two
// of the copies, so a change to it also shows in that heap.
SpriteArt Hint(const SpriteRequest&);
SpriteArt Lock(const SpriteRequest&);
SpriteArt PiggyBank(const SpriteRequest&);
SpriteArt Chest(const SpriteRequest&);
SpriteArt ChestOpen(const SpriteRequest&);
SpriteArt Finger(const SpriteRequest&);
SpriteArt BadgeNew(const SpriteRequest&);
SpriteArt Ring(const SpriteRequest&);
SpriteArt Needle(const SpriteRequest&);
SpriteArt LightRays(const SpriteRequest&);
SpriteArt White(const SpriteRequest&);
SpriteArt Avatar(const SpriteRequest&);
SpriteArt Gift(const SpriteRequest&);
SpriteArt Calendar(const SpriteRequest&);
SpriteArt Glow(const SpriteRequest&);
SpriteArt Backdrop(const SpriteRequest&);
SpriteArt Logo(const SpriteRequest&);
SpriteArt SplashBackdrop(const SpriteRequest&);
SpriteArt AppIcon(const SpriteRequest&);
SpriteArt ChestBodyOnly(const SpriteRequest&);
SpriteArt ChestLidOnly(const SpriteRequest&);
SpriteArt VipCrown(const SpriteRequest&);

// The store: piggy bank states, coin heaps, bundles (StorePainters.cpp)
SpriteArt PiggyBankReady(const SpriteRequest&);
SpriteArt PiggyBankFull(const SpriteRequest&);
SpriteArt PiggyBankFront(const SpriteRequest&);
SpriteArt CoinPile(const SpriteRequest&);
SpriteArt Bundle(const SpriteRequest&);
SpriteArt FreeCoins(const SpriteRequest&);
SpriteArt RemoveAds(const SpriteRequest&);

// White glyphs for buttons and tabs, tinted by the interface (GlyphPainters.cpp)
SpriteArt Gear(const SpriteRequest&);
SpriteArt Home(const SpriteRequest&);
SpriteArt Restart(const SpriteRequest&);
SpriteArt Share(const SpriteRequest&);
SpriteArt Back(const SpriteRequest&);
SpriteArt Close(const SpriteRequest&);
SpriteArt Plus(const SpriteRequest&);
SpriteArt Check(const SpriteRequest&);
SpriteArt Play(const SpriteRequest&);
SpriteArt Shop(const SpriteRequest&);
SpriteArt Packs(const SpriteRequest&);
SpriteArt Team(const SpriteRequest&);
SpriteArt Leaderboard(const SpriteRequest&);
SpriteArt Quest(const SpriteRequest&);
SpriteArt Video(const SpriteRequest&);
SpriteArt NoAds(const SpriteRequest&);

// The reward screens (RewardPainters.cpp)
SpriteArt BadgeDot(const SpriteRequest&);
// Takes its face colour from the request and darkens it for the lip. Its border takes 72 pixels
// across and 78 down, so a request should be larger than that to leave a middle to stretch.
SpriteArt RewardTile(const SpriteRequest&);
// Uses fixed wood and gold tones for the chest rather than the request's colour.
SpriteArt ChestOpening(const SpriteRequest&);
// Calls Coin once for each coin in the heap and shrinks the results over a golden glow, so it
// needs no coin drawing of its own.
SpriteArt RewardCoins(const SpriteRequest&);
// Builds its picture the same way from Hint, with a lilac glow behind.
SpriteArt RewardHints(const SpriteRequest&);

// Nine-slice panels and buttons (PanelPainters.cpp)
SpriteArt Panel(const SpriteRequest&);
SpriteArt PanelInner(const SpriteRequest&);
SpriteArt Button(const SpriteRequest&);
SpriteArt SwitchOn(const SpriteRequest&);
SpriteArt SwitchOff(const SpriteRequest&);
SpriteArt Pill(const SpriteRequest&);
SpriteArt Footer(const SpriteRequest&);
SpriteArt Header(const SpriteRequest&);
SpriteArt TabSelected(const SpriteRequest&);
SpriteArt BarBack(const SpriteRequest&);
SpriteArt BarFill(const SpriteRequest&);
SpriteArt Row(const SpriteRequest&);
SpriteArt RowFrame(const SpriteRequest&);
SpriteArt ShopCell(const SpriteRequest&);
SpriteArt Ribbon(const SpriteRequest&);

// The leaderboard: rank medals, the round avatar frame and its rank rings, flags
// (LeaderboardPainters.cpp)
SpriteArt MedalGold(const SpriteRequest&);
SpriteArt MedalSilver(const SpriteRequest&);
SpriteArt MedalCopper(const SpriteRequest&);
SpriteArt AvatarFrame(const SpriteRequest&);
SpriteArt AvatarRingGold(const SpriteRequest&);
SpriteArt AvatarRingSilver(const SpriteRequest&);
SpriteArt AvatarRingCopper(const SpriteRequest&);
SpriteArt Flag(const SpriteRequest&);
SpriteArt FlagDefault(const SpriteRequest&);

// Board cells (CellPainters.cpp)
SpriteArt CellTile(const SpriteRequest&);
SpriteArt CellLocked(const SpriteRequest&);
SpriteArt CellBlank(const SpriteRequest&);
SpriteArt CellMask(const SpriteRequest&);
SpriteArt CellShadow(const SpriteRequest&);
SpriteArt CellSlot(const SpriteRequest&);
SpriteArt Outline0(const SpriteRequest&);
SpriteArt Outline1(const SpriteRequest&);
SpriteArt Outline2(const SpriteRequest&);
SpriteArt Outline3(const SpriteRequest&);
SpriteArt Outline4(const SpriteRequest&);
SpriteArt Outline5(const SpriteRequest&);

}  // namespace tools::painters
