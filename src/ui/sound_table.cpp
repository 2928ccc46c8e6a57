/*
 * Holds the music and effect rows as compile-time arrays and lends them out as spans, which
 * SoundManager::InitFileName copies into its maps. Keys have to be unique within a table, because
 * those maps keep the first file given for a key. The follow-ons link some rows into three coin
 * chains of four steps, each ending in a row without a follow-on.
 */
#include "ui/sound_table.h"

namespace game {
namespace {

// Music has no lock-out, so asking twice for "MBg" hands its file to the audio engine twice. A new
// track needs only a row here, since InitFileName walks the whole array.
constexpr MusicSound kMusic[] = {
    {"MBg", "sound/mainBg.mp3"},
    {"GBg1", "sound/chuanguanBg.mp3"},
    {"GBg2", "sound/wuxianBg.mp3"},
};

// "PPoint" and "LvUp" share one file but lock apart. The spike trap's "Prick" has a file of its own.
constexpr EffectSound kEffects[] = {
    {"Run", "sound/step.mp3", 0.1},
    {"Jump", "sound/jump-1.mp3", 0.2},
    {"SJump", "sound/jump-2.mp3", 0.2},
    {"PlayerAtk1_1", "sound/attack-3-1.mp3", 0.2},
    {"PlayerAtk1_2", "sound/attack-3-2.mp3", 0.2},
    {"PlayerAtk1_3", "sound/attack-3-3.mp3", 0.2},
    {"PlayerAtk2_1", "sound/attack-4-1.mp3", 0.2},
    {"PlayerAtk2_2", "sound/attack-4-2.mp3", 0.2},
    {"PlayerAtk2_3", "sound/attack-4-3.mp3", 0.2},
    {"PlayerAtk3_1", "sound/attack-5-1.mp3", 0.2},
    {"PlayerAtk3_2", "sound/attack-5-2.mp3", 0.2},
    {"PlayerAtk3_3", "sound/attack-5-3.mp3", 0.2},
    {"PlayerAtk4_1", "sound/attack-2-1.mp3", 0.2},
    {"PlayerAtk4_2", "sound/attack-2-2.mp3", 0.2},
    {"PlayerAtk4_3", "sound/attack-2-3.mp3", 0.2},
    {"PlayerAtk5_1", "sound/attack-1-1.mp3", 0.2},
    {"PlayerAtk5_2", "sound/attack-1-2.mp3", 0.2},
    {"PlayerAtk5_3", "sound/attack-1-3.mp3", 0.2},
    {"BossAtk1", "sound/attack-6.mp3", std::nullopt},
    {"PlayerHit", "sound/Beaten-1.mp3", std::nullopt},
    {"EnemyHit", "sound/Beaten-0.mp3", std::nullopt},
    {"EnemyBossHit", "sound/Beaten-2.mp3", std::nullopt},
    {"GBCoin", "sound/set-31.mp3", 0.68},
    {"GCoinJ", "sound/set-1-1.mp3", 0.68, "GCoinJ1"},
    {"GCoinJ1", "sound/set-1-2.mp3", 0.68, "GCoinJ2"},
    {"GCoinJ2", "sound/set-1-3.mp3", 0.68, "GCoinJ3"},
    {"GCoinJ3", "sound/set-1-4.mp3", 0.68},
    {"GCoinY", "sound/set-2-1.mp3", 0.68, "GCoinY1"},
    {"GCoinY1", "sound/set-2-2.mp3", 0.68, "GCoinY2"},
    {"GCoinY2", "sound/set-2-3.mp3", 0.68, "GCoinY3"},
    {"GCoinY3", "sound/set-2-4.mp3", 0.68},
    {"GCoinT", "sound/set-3-1.mp3", 0.68, "GCoinT1"},
    {"GCoinT1", "sound/set-3-2.mp3", 0.68, "GCoinT2"},
    {"GCoinT2", "sound/set-3-3.mp3", 0.68, "GCoinT3"},
    {"GCoinT3", "sound/set-3-4.mp3", 0.68},
    {"GCoinOver", "sound/get_coin_over.mp3", 0.68},
    {"GTools1", "sound/set-4.mp3", 0.68},
    {"GTools2", "sound/set-5.mp3", 0.68},
    {"ClickBtn", "sound/sound-1.mp3", 0.1},
    {"ChangeSceen", "sound/sound-2.mp3", 0.68},
    {"GetGift", "sound/sound-3.mp3", 0.3},
    {"PStar", "sound/sound-4.mp3", 0.2},
    {"PPoint", "sound/sound-8.mp3", 0.68},
    {"OpenBox", "sound/sound-5.mp3", 0.68},
    {"ReLockGk", "sound/sound-6.mp3", 0.68},
    {"FunReLock", "sound/sound-7.mp3", 0.68},
    {"LvUp", "sound/sound-8.mp3", 0.1},
    {"BuyHP", "sound/sound-9.mp3", 0.1},
    {"BuyCoin", "sound/sound-10.mp3", 0.1},
    {"BuyDiamond", "sound/sound-11.mp3", 0.1},
    {"EnterStage", "sound/sound-12.mp3", 0.68},
    {"Stage", "sound/sound-13.mp3", 0.68},
    {"ChangeRole", "sound/sound-14.mp3", 0.2},
    {"Warning1", "sound/boss1.mp3", 0.2},
    {"Warning2", "sound/boss2.mp3", 0.2},
    {"WinEf", "sound/sl-1.mp3", 0.68},
    {"FaildEf", "sound/sl-2.mp3", 0.68},
    {"MoGu", "sound/mg.mp3", 0.1},
    {"Stone", "sound/st-1.mp3", 0.1},
    {"KBoard", "sound/db-1.mp3", 0.1},
    {"Prick", "sound/ci-1.mp3", 0.1},
    {"vortex", "sound/xw_1.mp3", 0.1},
};

}  // namespace

// The span points into kMusic, which lives as long as the program, so a caller may keep it.
std::span<const MusicSound> musicSounds() { return kMusic; }
// A follow-on may name a row before or after its own, since it is looked up only when a locked key
// is asked for again. Rows with std::nullopt get no EfTime entry and take the 2 s default:
// "PlayerHit" asked for at 0 s and at 1 s sounds once, while "Run" with its 0.1 s sounds both
// times.
std::span<const EffectSound> effectSounds() { return kEffects; }

}  // namespace game
