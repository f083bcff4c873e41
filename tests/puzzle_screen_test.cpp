/*
 * Plays the puzzle screen through button presses and chosen step lengths, then checks the lock,
 * the tiles, the animation clock, the sounds and the run's counts. A test on the fixture first
 * calls Start with a run, made by hand or generated from a seed, then advances it with Tap,
 * SamplesOf or the TrailPlayer, which share one screen, one Input and one Audio. A shift starts in
 * one step and changes the lock in a later one, once 150 ms have passed, so tests tap the buttons
 * and then tap nothing. Lock strings list rows from the top, while y counts from the bottom: in
 * ABC/CAB/BCA the cell (0, 0) is B.
 */
#include "game/puzzle_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/input.h"
#include "game/driving/trail_player.h"
#include "game/model/run_generator.h"
#include "game/trove_screen.h"
#include "tests/lock_testing.h"
#include "tests/screen_testing.h"

namespace talmeth {
namespace {

using driving::TrailPlayer;
using testing::Lock;
using testing::MakeRun;
using testing::PlayingSamples;
using Button = Input::Button;
using Direction = LockPuzzle::Direction;
using Samples = std::set<std::string>;

// A 3 by 3 lock at rest, and a pattern it never reaches by one shift.
constexpr char kLock[] = "ABC/CAB/BCA";
// F is not among kLock's glyphs, and shifts and clears only move or remove cells, so a kLock gate
// with this key never opens in the middle of a test.
constexpr char kFarSolution[] = "F";

// Holds one screen and what drives it. Start must come before the other helpers, since screen and
// player are null until then; a test may call it again to begin afresh, as the table tests do for
// their cases.
class PuzzleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sdl.ok) << SDL_GetError(); }

  void Start(RunGenerator run) {
    // The order matters: the screen is built from the run just stored, and the player is bound to
    // that screen, so a new screen needs a new player.
    state = std::move(run);
    screen = std::make_unique<PuzzleScreen>(state);
    player = std::make_unique<TrailPlayer>(*screen, input, audio);
  }

  // One step with these buttons going down during it.
  bool Tap(const std::vector<Button>& buttons, unsigned int elapsed_ms) {
    return driving::TapButtons(*screen, input, audio, buttons, elapsed_ms);
  }

  // The sounds that start during one step.
  Samples SamplesOf(const std::vector<Button>& buttons, unsigned int elapsed_ms) {
    // Silences what earlier steps left playing, so that the set returned holds only sounds started
    // by this step.
    audio.stop_samples();
    Tap(buttons, elapsed_ms);
    return PlayingSamples(audio);
  }

  // The open lock is being swept away.
  bool sweeping() const { return screen->animation().phase() == LockAnimation::Phase::Sweeping; }

  // The lock after a committed shift of the live lock in direction d.
  LockPuzzle Shifted(LockPuzzle lock, Direction d) const {
    // Works on its own copy, at that copy's cursor, and clears as a commit does. For kLock with
    // the cursor at (0, 0), Left turns the bottom row BCA into CAB; no line becomes uniform, so
    // nothing is cleared.
    lock.Shift(d);
    lock.ClearAll();
    return lock;
  }

  // Members are built in this order and destroyed in reverse: the SDL session is up before Audio
  // is built and outlasts it, and the player goes before the screen it drives.
  testing::TestContent content;
  testing::SdlSession sdl{SDL_INIT_AUDIO | SDL_INIT_EVENTS};
  Audio audio{Audio::Config{}};
  Input input;
  RunGenerator state{0};
  std::unique_ptr<PuzzleScreen> screen;
  std::unique_ptr<TrailPlayer> player;
};

TEST_F(PuzzleScreenTest, StartsOnGateZeroWithOneOpaqueTilePerCellFromTheBottomRow) {
  RunGenerator run(7);
  run.Generate();
  Start(run);

  EXPECT_EQ(screen->gate(), 0);
  EXPECT_EQ(screen->run().name(), "Threshold");
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock("ABA/BAB/ABA")));
  EXPECT_TRUE(screen->run().play().key().empty());
  EXPECT_FALSE(screen->open());
  const std::vector<Tile>& tiles = screen->animation().tiles();
  ASSERT_EQ(tiles.size(), 9u);
  // Tiles run along a row and then upwards, so tile 5 is column 2 of row 1, the middle row. Later
  // tests pick tiles by this index.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int c = static_cast<int>(i) % 3;
    const int r = static_cast<int>(i) / 3;
    EXPECT_EQ(tiles[i].x, c);
    EXPECT_EQ(tiles[i].y, r);
    EXPECT_EQ(tiles[i].glyph, screen->puzzle().GetGlyph(c, r));
    EXPECT_EQ(tiles[i].alpha, 1.0f);
    EXPECT_TRUE(testing::Unanimated(tiles[i]));
  }
}

TEST_F(PuzzleScreenTest, LockWithoutCellsHasNoTiles) {
  // The key is one cell, so the empty lock does not match it and the gate is not open.
  Start(MakeRun({{"", "A"}}));
  EXPECT_TRUE(screen->animation().tiles().empty());
}

TEST(TileTweenTest, AnimateKeepsOneAnimationPerPropertyTheLaterFromTheValueThen) {
  Tile tile;
  tile.x = 2;
  tile.alpha = 0.5f;
  Animate(tile, TileProperty::X, 5, 150, 0);
  // Moves the tile by hand between the two calls, so that the second animation's start can be told
  // from the first one's start, 2, and its target, 5.
  tile.x = 3;
  Animate(tile, TileProperty::X, 7, 100, 40);
  Animate(tile, TileProperty::Alpha, 0, 150, 40);

  EXPECT_FALSE(tile.animation(TileProperty::Y)) << "y is left alone";
  ASSERT_TRUE(tile.animation(TileProperty::X));
  // The second call replaced the first one's target, duration and start time altogether, and took
  // its start from the tile's present x, 3.
  const PropertyAnimation& x = *tile.animation(TileProperty::X);
  EXPECT_EQ(x.from, 3.0f);
  EXPECT_EQ(x.to, 7.0f);
  EXPECT_EQ(x.duration, 100.0f);
  EXPECT_EQ(x.start_time, 40.0);
  ASSERT_TRUE(tile.animation(TileProperty::Alpha));
  EXPECT_EQ(tile.animation(TileProperty::Alpha)->from, 0.5f);
}

TEST_F(PuzzleScreenTest, ShiftWithNoElapsedTimeNeverCompletes) {
  Start(MakeRun({{kLock, kFarSolution}}));
  // The shift starts even in a step of 0 ms. The animation clock then stays at 0, so however many
  // updates follow, the lock keeps its old cells: they change when the shift completes, not when
  // it starts.
  Tap({Button::A, Button::Left}, 0);
  for (int i = 0; i < 100; ++i) {
    Tap({}, 0);
  }
  EXPECT_TRUE(screen->shifting());
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock(kLock)));
  EXPECT_EQ(screen->animation().time(), 0.0);
}

TEST_F(PuzzleScreenTest, ShiftCompletesOnceItsTimeHasPassed) {
  struct Case {
    std::vector<unsigned int> steps;
    std::size_t updates_until_done;
  };
  // Reaching exactly 150 ms is enough, in one step or summed over several. With 50, 50, 49 and 1
  // the shift stands at 149 ms after three updates and completes in the fourth.
  const Case cases[] = {
      {{150}, 1}, {{1000}, 1}, {{149, 1}, 2}, {{75, 75}, 2}, {{50, 50, 49, 1}, 4}};
  for (const Case& c : cases) {
    Start(MakeRun({{kLock, kFarSolution}}));
    Tap({Button::A, Button::Left}, 0);
    ASSERT_TRUE(screen->shifting());
    std::size_t updates = 0;
    for (const unsigned int ms : c.steps) {
      // Stopping here makes a shift that ends too early show up as too small a count of updates.
      if (!screen->shifting()) {
        break;
      }
      Tap({}, ms);
      ++updates;
    }
    SCOPED_TRACE(::testing::Message() << "case ending after " << c.updates_until_done);
    EXPECT_FALSE(screen->shifting());
    EXPECT_EQ(updates, c.updates_until_done);
    EXPECT_TRUE(screen->puzzle().SameGrid(Shifted(Lock(kLock), Direction::Left)));
    EXPECT_EQ(screen->animation().tiles().size(), 9u) << "tiles rebuilt after the shift";
  }
}

TEST_F(PuzzleScreenTest, ShiftMovesTheLineOutAndItsNewGlyphsInFromBeyondTheGrid) {
  struct Case {
    Direction direction;
    Button button;
    std::vector<std::size_t> line;     // indices of the old tiles of the line
    std::vector<float> old_positions;  // their moving coordinate halfway
    std::vector<float> new_positions;  // the new tiles' moving coordinate halfway
  };
  // Old tiles move one cell and new ones come from just past the edge. For Left, the old tile at x
  // = 0 heads for -1 and is at -0.5 halfway. The new tiles all set out from x = 3 towards 0, 1 and
  // 2, which puts them at 1.5, 2.0 and 2.5. Right and Down mirror this, entering from -1.
  const Case cases[] = {
      {Direction::Left, Button::Left, {0, 1, 2}, {-0.5f, 0.5f, 1.5f}, {1.5f, 2.0f, 2.5f}},
      {Direction::Right, Button::Right, {0, 1, 2}, {0.5f, 1.5f, 2.5f}, {-0.5f, 0.0f, 0.5f}},
      {Direction::Up, Button::Up, {0, 3, 6}, {0.5f, 1.5f, 2.5f}, {1.5f, 2.0f, 2.5f}},
      {Direction::Down, Button::Down, {0, 3, 6}, {-0.5f, 0.5f, 1.5f}, {-0.5f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Start(MakeRun({{kLock, kFarSolution}}));
    const bool vertical = LockPuzzle::Vertical(c.direction);
    // Starting in a step of 0 ms puts the next step, 75 ms, at exactly half of the shift.
    Tap({Button::A, c.button}, 0);
    Tap({}, 75);

    const std::vector<Tile>& tiles = screen->animation().tiles();
    // The nine old tiles keep their indices and the three entering ones follow at 9 to 11, ordered
    // by the cell they are heading for.
    ASSERT_EQ(tiles.size(), 12u);
    for (std::size_t k = 0; k < 3; ++k) {
      const Tile& old_tile = tiles[c.line[k]];
      EXPECT_FLOAT_EQ(vertical ? old_tile.y : old_tile.x, c.old_positions[k]);
      EXPECT_FLOAT_EQ(old_tile.alpha, 0.5f);
      const Tile& new_tile = tiles[9 + k];
      EXPECT_FLOAT_EQ(vertical ? new_tile.y : new_tile.x, c.new_positions[k]);
      EXPECT_FLOAT_EQ(vertical ? new_tile.x : new_tile.y, 0.0f);
      EXPECT_FLOAT_EQ(new_tile.alpha, 0.5f);
      // The entering tiles already carry the glyphs of the shifted line, although the lock itself
      // has not changed yet. No shift in this table clears anything, so the indices still fit.
      const LockPuzzle shifted = Shifted(Lock(kLock), c.direction);
      const int k_int = static_cast<int>(k);
      EXPECT_EQ(new_tile.glyph, vertical ? shifted.GetGlyph(0, k_int) : shifted.GetGlyph(k_int, 0));
    }
    EXPECT_FLOAT_EQ(tiles[4].x, 1.0f) << "tiles off the line stand still";
    EXPECT_FLOAT_EQ(tiles[4].y, 1.0f);
    EXPECT_FLOAT_EQ(tiles[4].alpha, 1.0f);
  }
}

TEST_F(PuzzleScreenTest, UpAndLeftTogetherActOnUpOnly) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::Up, Button::Left}, 16);
  EXPECT_EQ(screen->puzzle().cursor_x(), 0);
  EXPECT_EQ(screen->puzzle().cursor_y(), 1);

  // Left is listed first here and Up first above, so the order of the presses is shown not to
  // decide. The cursor is now in row 1, but still in column 0, so the expected lock, shifted up at
  // (0, 0), moves the same column.
  Tap({Button::A, Button::Left, Button::Up}, 16);
  ASSERT_TRUE(screen->shifting());
  Tap({}, 150);
  EXPECT_TRUE(screen->puzzle().SameGrid(Shifted(Lock(kLock), Direction::Up)));
}

TEST_F(PuzzleScreenTest, CursorMovesWrapAroundTheLock) {
  Start(MakeRun({{kLock, kFarSolution}}));
  // Left from column 0 lands on column 2, and Down from row 0 on row 2.
  Tap({Button::Left}, 16);
  Tap({Button::Down}, 16);
  EXPECT_EQ(screen->puzzle().cursor_x(), 2);
  EXPECT_EQ(screen->puzzle().cursor_y(), 2);
  EXPECT_FALSE(screen->shifting());
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock(kLock)));
}

TEST_F(PuzzleScreenTest, AShiftsWhenHeldOrPressedWithTheDirection) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::A}, 16);
  EXPECT_FALSE(screen->shifting()) << "A alone does nothing";

  Tap({Button::A, Button::Right}, 16);
  EXPECT_TRUE(screen->shifting()) << "A pressed in the same step counts as held";
  Tap({}, 150);

  input.process();
  // Pressed on the input itself and named in neither of the next two taps, so Down can only shift
  // because A is still down from before.
  input.press(Button::A);
  Tap({}, 16);
  Tap({Button::Down}, 16);
  EXPECT_TRUE(screen->shifting()) << "A held from an earlier step";
}

TEST_F(PuzzleScreenTest, SelectInTheStepAShiftStartsRestoresTheLockAndShiftsItLater) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::Up}, 16);
  Tap({Button::Right}, 16);
  // The cursor stands at (1, 1) when the shift starts. Select then restores the lock, and its
  // cursor to (0, 0), but leaves the shift running, so what is committed later is the bottom row
  // and not row 1.
  Tap({Button::A, Button::Left, Button::Select}, 16);

  EXPECT_TRUE(screen->shifting());
  EXPECT_EQ(screen->puzzle().cursor_x(), 0);
  EXPECT_EQ(screen->puzzle().cursor_y(), 0);
  ASSERT_EQ(screen->animation().tiles().size(), 9u) << "tiles rebuilt at once";
  for (const Tile& tile : screen->animation().tiles()) {
    EXPECT_TRUE(testing::Unanimated(tile));
  }
  Tap({}, 150);
  EXPECT_FALSE(screen->shifting());
  EXPECT_TRUE(screen->puzzle().SameGrid(Shifted(Lock(kLock), Direction::Left)))
      << "the restored lock is shifted at its own cursor";
}

TEST_F(PuzzleScreenTest, PressesDuringAShiftAreDropped) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::A, Button::Left}, 16);
  // Select would restore the lock and Up would move the cursor to row 1. The checks come after the
  // shift has ended, so they also show that neither press was kept for later.
  Tap({Button::Select, Button::Up}, 16);
  Tap({}, 150);
  EXPECT_EQ(screen->puzzle().cursor_y(), 0);
  EXPECT_TRUE(screen->puzzle().SameGrid(Shifted(Lock(kLock), Direction::Left)));
}

TEST_F(PuzzleScreenTest, ShiftOfALineOfOneCellIsRefusedWithABump) {
  struct Case {
    const char* lock;
    Button direction;
    bool bumps;
  };
  // A lock of one row has columns of one cell, so Up and Down are refused while Left still shifts;
  // a lock of one column is the reverse. A refusal leaves the lock as it was and starts no shift.
  const Case cases[] = {
      {"ABC", Button::Up, true},     {"ABC", Button::Down, true},    {"ABC", Button::Left, false},
      {"A/B/C", Button::Left, true}, {"A/B/C", Button::Right, true}, {"A/B/C", Button::Up, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lock) + " direction " +
                 std::to_string(static_cast<int>(c.direction)));
    Start(MakeRun({{c.lock, kFarSolution}}));
    const Samples samples = SamplesOf({Button::A, c.direction}, 16);
    EXPECT_EQ(screen->animation().shaking(), c.bumps);
    EXPECT_EQ(screen->shifting(), !c.bumps);
    if (c.bumps) {
      EXPECT_EQ(samples, Samples{"bump.wav"});
      EXPECT_TRUE(screen->puzzle().SameGrid(Lock(c.lock)));
    }
  }
}

TEST_F(PuzzleScreenTest, BumpShakesForMoreThan150Milliseconds) {
  Start(MakeRun({{"ABC", kFarSolution}}));
  Tap({Button::A, Button::Up}, 0);
  Tap({}, 100);
  // The clock now stands at exactly 150 ms and the shake is still on; one more millisecond ends
  // it. A shift differs, being complete at 150 ms.
  Tap({}, 50);
  EXPECT_TRUE(screen->animation().shaking());
  Tap({}, 1);
  EXPECT_FALSE(screen->animation().shaking());
}

TEST_F(PuzzleScreenTest, EachActionPlaysItsSample) {
  struct Case {
    std::vector<Button> buttons;
    Samples samples;
  };
  // An empty set means the step must start no sample at all: shifts up and down begin silently on
  // this lock, as does a plain cursor move.
  const Case cases[] = {
      {{Button::A, Button::Left}, {"slide.wav"}},
      {{Button::A, Button::Right}, {"slide.wav"}},
      {{Button::A, Button::Up}, {}},
      {{Button::A, Button::Down}, {}},
      {{Button::Right}, {}},
      {{Button::Select}, {"reset.wav"}},
  };
  for (const Case& c : cases) {
    Start(MakeRun({{kLock, kFarSolution}}));
    EXPECT_EQ(SamplesOf(c.buttons, 16), c.samples);
  }
}

// Its last lines leave and UNLOCKED shows for about as long as the sweep of
// the smallest key, reading no buttons, before the next gate comes.
TEST_F(PuzzleScreenTest, GateZeroHasItsMomentWhenEmptiedBeforeTheNextGateLoads) {
  RunGenerator run(11);
  run.Generate();
  Start(run);
  ASSERT_TRUE(player->PlayAll(run.ways[0])) << player->error();
  EXPECT_TRUE(screen->puzzle().empty());
  EXPECT_TRUE(screen->open());
  EXPECT_FALSE(screen->animation().leaving().empty());
  EXPECT_EQ(screen->gate(), 0);

  audio.stop_samples();
  // The clear sound belongs to the step after the one that emptied the lock, so the time the gate
  // stays is measured from here.
  EXPECT_TRUE(player->Tap({}));
  EXPECT_EQ(PlayingSamples(audio), Samples{"clear.wav"});
  const double opened = screen->animation().time();
  // The limit on the clock keeps a gate that never changes from hanging the test; the assertion
  // after the loop then reports it.
  while (screen->gate() == 0 && screen->animation().time() < opened + 5000) {
    EXPECT_TRUE(player->Tap({Button::A, Button::Left, Button::B, Button::Select}));
    EXPECT_FALSE(screen->shifting());
    // Asked again because the tap just made may have loaded the next gate, whose lock is not
    // empty.
    if (screen->gate() == 0) {
      EXPECT_TRUE(screen->puzzle().empty()) << "no reset, no undo";
    }
  }
  ASSERT_EQ(screen->gate(), 1);
  EXPECT_GE(screen->animation().time() - opened,
            (LockAnimation::kEmptySweepSteps - 1) * LockAnimation::kSweepStepMs);
  EXPECT_LT(screen->animation().time() - opened, 1000);
  EXPECT_TRUE(screen->animation().leaving().empty());
  EXPECT_EQ(screen->run().name(), "Pilgrimage");
  EXPECT_TRUE(screen->puzzle().SameGrid(run.puzzles[1]));
  EXPECT_TRUE(screen->run().play().key().SameGrid(run.solutions[1]));
  EXPECT_EQ(screen->animation().tiles().size(), 9u);
  EXPECT_FALSE(sweeping());
}

TEST_F(PuzzleScreenTest, SweepOfAnOpenLockEndsInUpdateWidthPlusHeightPlusOneAtTheEarliest) {
  struct Case {
    const char* lock;
    unsigned int elapsed_ms;
    int updates;  // until the next gate is loaded
  };
  // The first update starts the sweep, and width plus height steps follow, each needing more than
  // 150 ms. AB/CD takes 1 + 4 = 5 updates at 151 ms, but at 150 ms a step needs two updates,
  // giving 1 + 2 * 4 = 9. A single cell takes 1 + 2 = 3, and the empty lock 1 + 3 = 4.
  const Case cases[] = {
      {"AB/CD", 1000, 5},
      {"AB/CD", 151, 5},
      {"AB/CD", 150, 9},
      {"ABC", 1000, 5},
      {"A/B/C", 400, 5},
      {"A", 1000, 3},
      // An empty lock sweeps for as many steps as the smallest key.
      {"", 151, 4},
      {"", 1000, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lock) + " every " + std::to_string(c.elapsed_ms) + " ms");
    // With the lock as its own key the gate is open from the start, without a shift. The second
    // gate is there so that the end of the sweep shows as a change of gate.
    Start(MakeRun({{c.lock, c.lock}, {kLock, kFarSolution}}));
    int updates = 0;
    while (screen->gate() == 0 && updates < 100) {
      EXPECT_TRUE(Tap({}, c.elapsed_ms));
      ++updates;
      if (updates == 1) {
        EXPECT_EQ(PlayingSamples(audio), Samples{"clear.wav"});
      }
    }
    EXPECT_EQ(updates, c.updates);
  }
}

TEST_F(PuzzleScreenTest, SweepWithoutElapsedTimeNeverEnds) {
  Start(MakeRun({{"AB/CD", "AB/CD"}, {kLock, kFarSolution}}));
  // The sweep does begin in a step of 0 ms, but its steps wait on the clock, which stands still.
  for (int i = 0; i < 100; ++i) {
    Tap({}, 0);
  }
  EXPECT_EQ(screen->gate(), 0);
  EXPECT_TRUE(sweeping());
}

// The last shift's cascade plays out; then the key stands whole and still,
// with no glyph of the cascade left, for 300 ms or the whole sweep where
// that is shorter; then it leaves, and is gone before the next gate shows.
TEST_F(PuzzleScreenTest, AnOpenedKeyIsSeenWholeAndStillBeforeItLeaves) {
  struct Case {
    const char* lock;
    const char* key;
    Button line;  // the cursor's line at (0, 0) is shifted this way
    bool moves;   // the sweep is long enough for the key to be seen leaving
  };
  // In the first case the left column C over B turns into B over C, giving BA/CC; the row CC
  // clears and BA is left. In the second the bottom row ECD becomes CDE, the right column is E
  // twice and clears, and AB/CD is left. The third does the same with a column of G.
  const Case cases[] = {
      {"CA/BC", "BA", Button::Up, false},
      {"ABE/ECD", "AB/CD", Button::Left, true},
      {"ABCG/GDEF", "ABC/DEF", Button::Left, true},
  };
  constexpr unsigned int kFrameMs = 16;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lock) + " opens to " + c.key);
    Start(MakeRun({{c.lock, c.key}, {kLock, kFarSolution}}));
    Tap({Button::A, c.line}, kFrameMs);
    while (screen->shifting()) {
      Tap({}, kFrameMs);
    }
    ASSERT_TRUE(screen->open());
    ASSERT_FALSE(screen->animation().leaving().empty()) << "the shift opens the lock by a cascade";
    // The key's tiles at rest, which the screen's tiles are compared with during the sweep.
    const std::vector<Tile> key = LaidOut(Lock(c.key));

    // The cascade plays out before the sweep, its sound among it, begins.
    audio.stop_samples();
    int frames = 0;
    while (!sweeping()) {
      // Counts frames only to stop a sweep that never begins from hanging the test.
      ASSERT_LT(++frames, 100);
      EXPECT_FALSE(screen->animation().leaving().empty()) << "the sweep waits only for the cascade";
      EXPECT_TRUE(PlayingSamples(audio).empty());
      Tap({Button::A, Button::Left}, kFrameMs);
      EXPECT_FALSE(screen->shifting()) << "an open lock takes no shift";
    }
    EXPECT_EQ(PlayingSamples(audio), Samples{"clear.wav"});
    const double seen_from = screen->animation().time();

    // A copy, since the tap that ends the sweep replaces the tiles with those of the next gate.
    // After the loop this holds the old gate's last frame.
    std::vector<Tile> last = screen->animation().tiles();
    while (screen->gate() == 0) {
      EXPECT_TRUE(screen->animation().leaving().empty())
          << "at " << screen->animation().time() - seen_from << " ms";
      const bool still = screen->animation().time() - seen_from < LockAnimation::kOpenSeenMs;
      // Where the key is not seen leaving, it must stand still for the whole sweep; otherwise only
      // until kOpenSeenMs has passed, after which its tiles may move and fade.
      if (still || !c.moves) {
        ASSERT_EQ(screen->animation().tiles().size(), key.size());
        for (std::size_t i = 0; i < key.size(); ++i) {
          EXPECT_EQ(screen->animation().tiles()[i].x, key[i].x);
          EXPECT_EQ(screen->animation().tiles()[i].y, key[i].y);
          EXPECT_EQ(screen->animation().tiles()[i].alpha, 1.0F)
              << "still at " << screen->animation().time() - seen_from;
        }
      }
      last = screen->animation().tiles();
      Tap({}, kFrameMs);
    }
    for (const Tile& tile : last) {
      EXPECT_EQ(tile.alpha, c.moves ? 0.0F : 1.0F) << "in the last frame of the sweep";
    }
    EXPECT_GE(screen->animation().time() - seen_from, std::min(LockAnimation::kOpenSeenMs, 150.0));
    EXPECT_TRUE(screen->animation().leaving().empty());
    EXPECT_FALSE(sweeping());
    ASSERT_EQ(screen->animation().tiles().size(), 9u) << "the next gate, whole";
    for (const Tile& tile : screen->animation().tiles()) {
      EXPECT_EQ(tile.alpha, 1.0F);
    }
  }
}

TEST_F(PuzzleScreenTest, PressesDuringTheSweepAreDropped) {
  Start(MakeRun({{"AB/CD", "AB/CD"}, {kLock, kFarSolution}}));
  // The gate is open already, so even the step that starts the sweep ignores Select: only the
  // clear sound plays, without reset.wav.
  EXPECT_EQ(SamplesOf({Button::Select}, 16), Samples{"clear.wav"});
  Tap({Button::A, Button::Left}, 16);
  EXPECT_FALSE(screen->shifting());
  EXPECT_TRUE(sweeping());
}

TEST_F(PuzzleScreenTest, AfterTheLastGateUpdateKeepsAnsweringFalse) {
  Start(MakeRun({{"A", "A"}}));
  // A lock of one cell needs three updates: one starts the sweep and two pass it. The third
  // finishes the run, so it is the first to answer false.
  EXPECT_TRUE(Tap({}, 1000));
  EXPECT_TRUE(Tap({}, 1000));
  EXPECT_FALSE(Tap({}, 1000));
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(Tap({Button::A, Button::Left, Button::Select}, 1000));
  }
  EXPECT_TRUE(screen->run().finished());
  EXPECT_NE(dynamic_cast<TroveScreen*>(screen->next_screen().get()), nullptr);
}

TEST_F(PuzzleScreenTest, NextScreenIsTheTroveEvenBeforeTheLastGate) {
  Start(MakeRun({{kLock, kFarSolution}}));
  EXPECT_NE(dynamic_cast<TroveScreen*>(screen->next_screen().get()), nullptr);
}

TEST_F(PuzzleScreenTest, EmptiedLockIgnoresDirectionsAndSelectStillRestoresIt) {
  // Shifting the bottom row left makes both columns uniform.
  Start(MakeRun({{"AB/BA", "C"}}));
  // BA becomes AB, so both rows read AB and the whole lock clears. The key C is not empty, so the
  // gate stays shut, no sweep begins and buttons are still read.
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_TRUE(screen->puzzle().empty());
  ASSERT_FALSE(screen->open());

  for (const Button direction : {Button::Up, Button::Down, Button::Left, Button::Right}) {
    EXPECT_EQ(SamplesOf({direction}, 16), Samples{});
    EXPECT_EQ(SamplesOf({Button::A, direction}, 16), Samples{});
    EXPECT_FALSE(screen->shifting());
    EXPECT_FALSE(screen->animation().shaking());
    EXPECT_TRUE(screen->puzzle().empty());
  }
  EXPECT_EQ(SamplesOf({Button::Select}, 16), Samples{"reset.wav"});
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock("AB/BA")));
  EXPECT_EQ(screen->animation().tiles().size(), 4u);
}

TEST_F(PuzzleScreenTest, ResetBringsBackTheStartingLockAndCursor) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::Right}, 16);
  Tap({Button::A, Button::Up}, 16);
  Tap({}, 150);
  // Makes sure that the shift did change the lock; otherwise the reset would have nothing to show.
  ASSERT_FALSE(screen->puzzle().SameGrid(Lock(kLock)));
  Tap({Button::Select}, 16);
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock(kLock)));
  EXPECT_EQ(screen->puzzle().cursor_x(), 0);
  EXPECT_EQ(screen->animation().tiles().size(), 9u);
}

TEST_F(PuzzleScreenTest, UndoTakesBackAShiftAndItsCascadeWithTheCursorAsItWas) {
  // Shifting the bottom row left makes the right column uniform.
  Start(MakeRun({{"AAB/CDB/BEF", "F"}}));
  // BEF becomes EFB, so the right column is B three times and clears. That leaves AA/CD/EF, whose
  // top row AA clears next, and CD/EF remains. One undo has to bring back both lines.
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_EQ(screen->puzzle().ToString(), "CD/EF:0,0") << "a column, then a row";
  Tap({Button::Up}, 16);
  Tap({Button::Right}, 16);

  // The cursor has moved to (1, 1) since the shift. The undo puts it back at (0, 0), where it was
  // when the shift was made.
  EXPECT_EQ(SamplesOf({Button::B}, 16), Samples{"reset.wav"});
  EXPECT_EQ(screen->puzzle().ToString(), "AAB/CDB/BEF:0,0");
  EXPECT_EQ(screen->animation().tiles().size(), 9u);
  EXPECT_TRUE(screen->animation().leaving().empty()) << "the cascade is not shown leaving any more";
  EXPECT_FALSE(screen->animation().shaking());
}

TEST_F(PuzzleScreenTest, UndoGoesBackShiftByShiftToTheStartAndThenRefuses) {
  Start(MakeRun({{kLock, kFarSolution}}));
  std::vector<std::string> seen = {screen->puzzle().ToString()};
  for (const std::vector<Button>& shift : std::vector<std::vector<Button>>{
           {Button::A, Button::Up}, {Button::A, Button::Left}, {Button::A, Button::Right}}) {
    Tap(shift, 16);
    Tap({}, 150);
    Tap({Button::Right}, 16);
    seen.push_back(screen->puzzle().ToString());
  }
  // Three, although three cursor moves were made as well: moving the cursor adds nothing to the
  // history.
  ASSERT_EQ(screen->run().play().undo_depth(), 3u);
  for (int i = 2; i >= 0; --i) {
    Tap({Button::B}, 16);
    // Each lock as it was before its shift: the cursor moves made after the
    // shift before it are kept, the one after this shift is not.
    LockPuzzle expected = Lock(seen[static_cast<std::size_t>(i)].substr(0, 11));
    EXPECT_TRUE(screen->puzzle().SameGrid(expected)) << "undo " << 3 - i;
  }
  EXPECT_EQ(screen->puzzle().ToString(), std::string(kLock) + ":0,0");
  // With the history used up, a further undo is answered like a refused shift, by the bump and the
  // shake, and the lock and cursor stay.
  EXPECT_EQ(SamplesOf({Button::B}, 16), Samples{"bump.wav"});
  EXPECT_TRUE(screen->animation().shaking());
  EXPECT_EQ(screen->puzzle().ToString(), std::string(kLock) + ":0,0");
}

TEST_F(PuzzleScreenTest, ResetIsUndoneLikeAShiftAndAResetThatChangesNothingIsNot) {
  Start(MakeRun({{kLock, kFarSolution}}));
  // A reset of an untouched lock still plays its sound, but adds nothing to the history.
  EXPECT_EQ(SamplesOf({Button::Select}, 16), Samples{"reset.wav"});
  EXPECT_EQ(screen->run().play().undo_depth(), 0u);

  Tap({Button::A, Button::Up}, 16);
  Tap({}, 150);
  Tap({Button::Right}, 16);
  const std::string shifted = screen->puzzle().ToString();
  Tap({Button::Select}, 16);
  ASSERT_EQ(screen->puzzle().ToString(), std::string(kLock) + ":0,0");
  // The history holds the shift and then the reset. The first undo returns to the shifted lock
  // with the cursor at (1, 0), where the reset found it, and the second to the start.
  Tap({Button::B}, 16);
  EXPECT_EQ(screen->puzzle().ToString(), shifted) << "the reset undone, cursor and all";
  Tap({Button::B}, 16);
  EXPECT_EQ(screen->puzzle().ToString(), std::string(kLock) + ":0,0") << "then the shift";
}

TEST_F(PuzzleScreenTest, UndoDuringAShiftIsDroppedAndTheShiftStillCounts) {
  Start(MakeRun({{kLock, kFarSolution}}));
  Tap({Button::A, Button::Up}, 16);
  Tap({Button::B}, 16);
  ASSERT_TRUE(screen->shifting());
  Tap({}, 150);
  // Had the undo acted at once or been kept until the shift ended, the lock would be back at its
  // start with nothing in the history.
  EXPECT_EQ(screen->puzzle().ToString(), Shifted(Lock(kLock), Direction::Up).ToString());
  EXPECT_EQ(screen->run().play().undo_depth(), 1u);
}

TEST_F(PuzzleScreenTest, AnOpenedGateIsNotUndone) {
  // Shifting the bottom row left makes the right column uniform.
  Start(MakeRun({{"ABE/ECD", "AB/CD"}, {kLock, kFarSolution}}));
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_TRUE(screen->open());
  while (screen->gate() == 0) {
    EXPECT_TRUE(screen->open());
    // Tried in every step until the next gate loads, the last one included, so no moment of the
    // cascade or the sweep lets an undo reopen the puzzle.
    Tap({Button::B}, 16);
  }
  // The history does not carry over from the opened gate, so the first undo here is refused and
  // cannot bring the old lock back.
  EXPECT_EQ(screen->run().play().undo_depth(), 0u);
  EXPECT_EQ(SamplesOf({Button::B}, 16), Samples{"bump.wav"});
  EXPECT_TRUE(screen->puzzle().SameGrid(Lock(kLock)));
}

TEST_F(PuzzleScreenTest, StuckIsKnownAfterEveryChangeOfTheLock) {
  // The middle column shifted up clears the two upper rows and leaves a row
  // of mixed glyphs, which never clears.
  Start(MakeRun({{"ABA/BAB/ABA", ""}}));
  EXPECT_FALSE(screen->run().play().stuck());
  Tap({Button::Right}, 16);
  Tap({Button::A, Button::Up}, 16);
  EXPECT_FALSE(screen->run().play().stuck()) << "not before the shift is made";
  Tap({}, 150);
  ASSERT_EQ(screen->puzzle().ToString(), "ABA:1,0");
  // A single row can only turn round: ABA never becomes three equal glyphs, and its columns are
  // one cell high. The key is empty, so the gate needs that row gone. Undo and reset must both
  // work this out again, as the checks below show.
  EXPECT_TRUE(screen->run().play().stuck());
  Tap({Button::B}, 16);
  EXPECT_FALSE(screen->run().play().stuck());
  Tap({Button::A, Button::Up}, 16);
  Tap({}, 150);
  ASSERT_TRUE(screen->run().play().stuck());
  Tap({Button::Select}, 16);
  EXPECT_FALSE(screen->run().play().stuck());
}

// The trove is told the run as the gates counted it: every shift made, undo
// and hint asked on every gate, and the time spent on the puzzle screen.
TEST_F(PuzzleScreenTest, TheTroveIsToldEveryShiftUndoAndHintOfTheRunAndItsTime) {
  // Shifting the bottom row left opens either gate.
  Start(MakeRun({{"ABE/ECD", "AB/CD"}, {"ABE/ECD", "AB/CD"}}));
  // Shifts the left column, giving EBE/ACD, which clears nothing. It is there to be undone.
  Tap({Button::A, Button::Up}, 16);
  Tap({}, 150);
  ASSERT_FALSE(screen->open());
  Tap({Button::B}, 16);
  Tap({Button::Y}, 16);
  Tap({Button::Y}, 16);
  Tap({Button::A, Button::Left}, 16);
  ASSERT_TRUE(player->WaitForNextGate()) << player->error();
  // The shift that was taken back still counts: one up and one left make 2. The second gate adds
  // one more, for the 3 the trove is told.
  EXPECT_EQ(screen->run().tally().shifts, 2);
  ASSERT_TRUE(player->Play({Direction::Left, 0})) << player->error();
  ASSERT_TRUE(player->WaitForNextGate()) << player->error();
  ASSERT_TRUE(screen->run().finished());

  const std::unique_ptr<Screen> next = screen->next_screen();
  const auto* const trove = dynamic_cast<const TroveScreen*>(next.get());
  ASSERT_NE(trove, nullptr);
  ASSERT_TRUE(trove->tally());
  EXPECT_EQ(trove->tally()->shifts, 3);
  EXPECT_EQ(trove->tally()->undos, 1);
  EXPECT_EQ(trove->tally()->hints, 1) << "two presses on one lock are one hint";
  EXPECT_EQ(trove->tally()->play_ms, screen->animation().time());
}

// The game can be finished through its own controls: every gate is opened by
// button presses alone, undoing the shifts that built its lock.
class WholeRunTest : public PuzzleScreenTest,
                     public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(WholeRunTest, EveryGateOpensThroughTheControlsAndTheTroveFollows) {
  RunGenerator run(GetParam());
  std::vector<LockPuzzle::Trail> trails;
  run.Generate(&trails);
  ASSERT_EQ(trails.size(), run.puzzles.size());
  // Start gets a copy, so the ways stay in run for the player to follow after the screen has its
  // own state.
  Start(run);

  const int gates = static_cast<int>(run.puzzles.size());
  for (int gate = 0; gate < gates; ++gate) {
    SCOPED_TRACE("gate " + std::to_string(gate));
    ASSERT_EQ(screen->gate(), gate);
    // Must leave the screen on the following gate, as the check at the top of the loop expects, or
    // with the run finished after the last one.
    ASSERT_TRUE(player->OpenGate(run.ways[gate])) << player->error();
  }
  EXPECT_TRUE(screen->run().finished());
  EXPECT_FALSE(player->Tap({}));
  EXPECT_NE(dynamic_cast<TroveScreen*>(screen->next_screen().get()), nullptr);
}

// The seeds include the largest 32-bit value, 4294967295. The naming function makes a failure
// readable by its seed, such as Seed42, instead of by its position in the list.
INSTANTIATE_TEST_SUITE_P(Seeds, WholeRunTest,
                         ::testing::Values(1u, 2u, 42u, 20240601u, 4294967295u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace talmeth
