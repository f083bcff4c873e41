// Runs the talmeth-run tool as a person would and checks what it prints and
// its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/model/gate_play.h"
#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/run_generator.h"
#include "game/model/short_way.h"

extern char** environ;

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Outcome RunTool(const std::vector<std::string>& arguments, const std::string& input = "") {
  // ctest runs every test case as a process of its own, side by side: the
  // files are this process's alone.
  const std::string prefix = ::testing::TempDir() + "talmeth_run_" + std::to_string(getpid());
  const std::string in_path = prefix + "_in.txt";
  const std::string out_path = prefix + "_out.txt";
  const std::string err_path = prefix + "_err.txt";
  std::ofstream(in_path, std::ios::binary) << input;
  std::vector<std::string> words = {TALMETH_RUN};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int wait_status = 0;
  if (spawned != 0 || waitpid(pid, &wait_status, 0) != pid || !WIFEXITED(wait_status)) {
    return {-1, "", "the tool did not run to an exit"};
  }
  Outcome outcome{WEXITSTATUS(wait_status), ReadFile(out_path), ReadFile(err_path)};
  std::remove(in_path.c_str());
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return outcome;
}

// Seed 1 as an implementation written independently from the same rules
// generates it; seed 4294967295 pins the largest seed.
constexpr const char* kGolden =
    "0\tThreshold\t\tABA/BAB/ABA:0,0\n"
    "1\tPilgrimage\tAB:0,0\tBDB/CCD/CBA:0,0\n"
    "2\tAscent\tA/B:0,0\tCAA/CBB/BBA:0,0\n"
    "3\tThread\tA/B/C:0,0\tBBBD/CBDB/DADB/DBBD:0,0\n"
    "4\tSentinel\tAB/CD:0,0\tDABCA/ABDBB/ABDBA/BBAAA/CCABD:0,0\n"
    "5\tOmen\tEBCD:0,0\tEDDECD/DCDADB/DDEBAC/EECEBA/ECBABD/EDEEDD:0,0\n"
    "6\tAbsolute\tAB/CD/EF:0,0\tEFDBDCB/EEEDDEB/EDCDBBE/ABCCCEE/CDDAAEB/EEEEDDB/CBEBDBD:0,0\n"
    "7\tSynthesis\tABC/DCE/BDE:0,0\t"
    "EABEBCDE/EBBACEAA/EEABEBBB/ECFEEACE/EDAEFEEC/EAEAEFAB/EAECAEFA/CAFEACCE:0,0\n"
    "0\tThreshold\t\tABA/BAB/ABA:0,0\n"
    "1\tPilgrimage\tAB:0,0\tCBB/ACC/CCB:0,0\n"
    "2\tAscent\tA/B:0,0\tBCD/ACD/DBB:0,0\n"
    "3\tThread\tA/B/C:0,0\tACAA/AADA/DCBC/AACD:0,0\n"
    "4\tSentinel\tAB/CD:0,0\tACADD/DAAAA/ABDAA/DAAAD/AABAB:0,0\n"
    "5\tOmen\tA/E/C/D:0,0\tEEACEC/EEAEED/EDECBE/BCBEEC/EDEEAE/CBEECA:0,0\n"
    "6\tAbsolute\tAB/CD/EF:0,0\tADAADAE/EEADBAD/EABBEBA/EEDBAEA/FDEEACE/DEBBBEA/EEAEEBE:0,0\n"
    "7\tSynthesis\tABC/DCE/BDE:0,0\t"
    "EBEEEDDE/EBEDECEB/BDEDACED/BDDDEEDE/EBEDDEDB/EDEDEEDB/BBDEDEDE/EDDEDBEB:0,0\n";

TEST(TalmethRunTest, PrintsTheRunsOfTheGivenSeedsInOrder) {
  const Outcome outcome = RunTool({"1", "4294967295"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, kGolden);
  EXPECT_EQ(outcome.err, "");
}

TEST(TalmethRunTest, BadSeedGetsOneUsageLineAndStatusTwo) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {},
           {""},
           {"-1"},
           {"+1"},
           {" 1"},
           {"1 "},
           {"0x10"},
           {"4294967296"},
           {"99999999999"},
           {"1.5"},
           {"1\n2"},
           {"1", "seed"},
           {"--hint"},
           {"--hint", "x"},
           {"--hint", "1", "2"},
           {"1", "--hint", "2"},
       }) {
    const Outcome outcome = RunTool(arguments);
    const std::string shown = arguments.empty() ? "(none)" : arguments.back();
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
    ASSERT_FALSE(outcome.err.empty()) << shown;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("usage: talmeth-run SEED", 0), 0u) << outcome.err;
  }
}

TEST(TalmethRunTest, AcceptsTheWholeSeedRange) {
  for (const std::string seed : {"0", "00000000000000000001", "4294967295"}) {
    const Outcome outcome = RunTool({seed});
    EXPECT_EQ(outcome.status, 0) << seed;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 8) << seed;
  }
}

using talmeth::LockPuzzle;

// The run of a seed with each gate's way made short, as the game makes it
// before its first hint: the way the hint follows.
talmeth::RunGenerator GeneratedRun(const std::uint32_t seed) {
  talmeth::RunGenerator run(seed);
  run.Generate();
  for (std::size_t g = 0; g < run.ways.size(); ++g) {
    run.ways[g] = talmeth::ShortWay::Shortened(run.puzzles[g], run.solutions[g], run.ways[g]);
  }
  return run;
}

std::string Written(const LockPuzzle::Step& step) {
  return talmeth::ToString(talmeth::Move::ShiftLine(step));
}

std::string Written(const LockPuzzle::Trail& shifts) {
  return talmeth::ToString(talmeth::MovesOf(shifts));
}

std::string HintLine(const std::size_t gate, const LockPuzzle::Trail& shifts) {
  return std::to_string(gate) + "\t" + Written(shifts);
}

LockPuzzle::Trail Prefix(const LockPuzzle::Trail& way, const std::size_t length) {
  return LockPuzzle::Trail(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(length));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A line of input and what it gets: an answer on standard output, or a
// message on standard error.
struct HintCase {
  std::string line;
  std::string answer;
  std::string problem;
};

// Lines that are checked on a lock as it stands after some shifts, not as it
// started: a column the lock lost on the known way, and a line of one cell,
// which the solutions of the narrow gates have.
std::vector<HintCase> CasesAlongTheWays(const talmeth::RunGenerator& run) {
  std::vector<HintCase> cases;
  bool lost_a_column = false;
  for (std::size_t g = 0; g < run.puzzles.size(); ++g) {
    const LockPuzzle& start = run.puzzles[g];
    const std::vector<LockPuzzle> locks = talmeth::LocksOnWay(start, run.ways[g]);
    for (std::size_t k = 1; k < locks.size() && !lost_a_column; ++k) {
      if (locks[k].width() > 0 && locks[k].width() < start.width()) {
        const std::string shift = "U" + std::to_string(start.width() - 1);
        cases.push_back({HintLine(g, Prefix(run.ways[g], k)) + " " + shift, "",
                         "shift \"" + shift + "\": the lock has " +
                             std::to_string(locks[k].width()) +
                             (locks[k].width() == 1 ? " column" : " columns")});
        lost_a_column = true;
      }
    }
    const LockPuzzle& key = run.solutions[g];
    if (key.height() == 1 && key.width() > 1) {
      cases.push_back(
          {HintLine(g, run.ways[g]) + " D0", "", "shift \"D0\": column 0 has only one cell"});
    }
    if (key.width() == 1 && key.height() > 1) {
      cases.push_back(
          {HintLine(g, run.ways[g]) + " R0", "", "shift \"R0\": row 0 has only one cell"});
    }
  }
  EXPECT_TRUE(lost_a_column);
  EXPECT_GE(cases.size(), 3u);
  return cases;
}

// Malformed lines stand among good ones: each is named by its number, and
// the lines after it are still answered.
TEST(TalmethRunTest, HintAnswersEachLineAndNamesTheLineThatIsMalformed) {
  const talmeth::RunGenerator run = GeneratedRun(1);
  const LockPuzzle& lock = run.puzzles[1];
  const std::string columns = std::to_string(lock.width());
  const std::string rows = std::to_string(lock.height());
  const std::string not_a_gate = "\" is not a gate number from 0 to 7";
  const std::string not_a_shift = "\": not U, D, L or R followed by a line number";
  std::vector<HintCase> cases = {
      {"0\tU0 D1 U0", "open", ""},
      {"0\tU0 D1 U0\r", "open", ""},
      {"9", "", "gate \"9" + not_a_gate},
      {"x\tU0", "", "gate \"x" + not_a_gate},
      {"", "", "gate \"" + not_a_gate},
      {"1 U0", "", "gate \"1 U0" + not_a_gate},
      {"1\tQ1", "", "shift \"Q1" + not_a_shift},
      {"1\tU", "", "shift \"U" + not_a_shift},
      {"1\tu0", "", "shift \"u0" + not_a_shift},
      {"1\tU-1", "", "shift \"U-1" + not_a_shift},
      {"1\tU0\tD0", "", "shift \"U0\\x09D0" + not_a_shift},
      {"1\tU" + columns, "", "shift \"U" + columns + "\": the lock has " + columns + " columns"},
      {"1\tL" + rows, "", "shift \"L" + rows + "\": the lock has " + rows + " rows"},
      {"1\tR99999999999", "", "shift \"R99999999999\": the lock has " + rows + " rows"},
      {"0\tU0 D1 U0 U0", "", "shift \"U0\": the lock has no columns"},
  };
  for (std::size_t g = 0; g < run.puzzles.size(); ++g) {
    ASSERT_FALSE(run.ways[g].empty()) << g;
    cases.push_back({std::to_string(g), Written(run.ways[g].front()), ""});
    cases.push_back({std::to_string(g) + "\t", Written(run.ways[g].front()), ""});
  }
  for (const HintCase& along : CasesAlongTheWays(run)) {
    cases.push_back(along);
  }
  std::string input;
  std::string answers;
  std::string problems;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    input += cases[i].line + "\n";
    if (cases[i].problem.empty()) {
      answers += cases[i].answer + "\n";
    } else {
      problems += "talmeth-run: line " + std::to_string(i + 1) + ": " + cases[i].problem + "\n";
    }
  }
  const Outcome outcome = RunTool({"--hint", "1"}, input);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, answers);
  EXPECT_EQ(outcome.err, problems);
}

// A line of more shifts than the game's history keeps is refused at once,
// with one line, before any is played (350,000 shifts used to take
// minutes); the lines around it are answered. One within the limit is
// played.
TEST(TalmethRunTest, HintRefusesALineOfMoreShiftsThanTheHistoryKeeps) {
  // On the first gate column 0 up and back clears nothing.
  std::string within = "0\t";
  for (std::size_t i = 0; i < talmeth::GatePlay::kHistoryLimit / 2; ++i) {
    within += "U0 D0 ";
  }
  const std::string beyond = within + "U0";
  const Outcome outcome =
      RunTool({"--hint", "1"}, "0\tU0 D1 U0\n" + beyond + "\n" + within + "\n0\tU0 D1 U0\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "open\n" + RunTool({"--hint", "1"}, "0\n").out + "open\n");
  EXPECT_EQ(outcome.err,
            "talmeth-run: line 2: more than 10000 shifts, more than the game's history keeps\n");
}

// Rows and columns as the model counts them, in and out: every lock on a
// gate's known way is answered with the way's next shift.
TEST(TalmethRunTest, HintFollowsTheKnownWayOfEveryGate) {
  for (const std::uint32_t seed : {1u, 4294967295u}) {
    const talmeth::RunGenerator run = GeneratedRun(seed);
    std::string input;
    std::string answers;
    for (std::size_t g = 0; g < run.puzzles.size(); ++g) {
      const LockPuzzle::Trail& way = run.ways[g];
      for (std::size_t k = 0; k <= way.size(); ++k) {
        input += HintLine(g, Prefix(way, k)) + "\n";
        answers += (k < way.size() ? Written(way[k]) : "open") + "\n";
      }
    }
    const Outcome outcome = RunTool({"--hint", std::to_string(seed)}, input);
    EXPECT_EQ(outcome.status, 0) << seed;
    EXPECT_EQ(outcome.out, answers) << seed;
    EXPECT_EQ(outcome.err, "") << seed;
  }
}

// Shifts that a player might try first, drawn through the model so that each
// is one the lock takes.
LockPuzzle::Trail Detour(LockPuzzle lock, const int shifts, std::mt19937& rng) {
  LockPuzzle::Trail detour;
  while (static_cast<int>(detour.size()) < shifts && (lock.width() > 1 || lock.height() > 1)) {
    const auto direction = static_cast<LockPuzzle::Direction>(rng() % 4);
    const bool vertical = LockPuzzle::Vertical(direction);
    const int lines = vertical ? lock.width() : lock.height();
    const int length = vertical ? lock.height() : lock.width();
    if (length > 1) {
      const int index = static_cast<int>(rng() % static_cast<unsigned>(lines));
      lock.ShiftLine(direction, index);
      lock.ClearAll();
      detour.push_back({direction, index});
    }
  }
  return detour;
}

// How many shifts back in the player's own history the latest lock of the
// gate's known way lies, where undo leads; 0 when that is the start, or none
// is, where reset leads.
std::size_t ShiftsBackToTheWay(const talmeth::RunGenerator& run, const std::size_t gate,
                               const LockPuzzle::Trail& shifts) {
  const LockPuzzle& start = run.puzzles[gate];
  const std::vector<LockPuzzle> way = talmeth::LocksOnWay(start, run.ways[gate]);
  const std::vector<LockPuzzle> history = talmeth::LocksOnWay(start, shifts);
  for (std::size_t back = 1; back < history.size(); ++back) {
    const LockPuzzle& earlier = history[history.size() - 1 - back];
    const auto on_way = [&earlier](const LockPuzzle& lock) { return lock.SameGrid(earlier); };
    if (std::any_of(way.begin(), way.end(), on_way)) {
      return earlier.SameGrid(start) ? 0 : back;
    }
  }
  return 0;
}

// A player who does what the hint says, from the start or after a detour of
// their own, opens every gate: each answer is a shift the tool takes back in,
// or an undo or a reset back to the known way, and they lead to the key.
TEST(TalmethRunTest, DoingWhatTheHintSaysOpensEveryGate) {
  // The longest known way is under a hundred shifts.
  constexpr int kRounds = 200;
  constexpr int kDetourShifts = 4;
  // Off the known way every answer is a search of its own; on the larger
  // gates that takes the test from seconds to minutes.
  constexpr std::size_t kGatesWithDetours = 4;
  // Each round is a run of the tool, which makes the ways of the gates
  // asked about short again: on the large gates, unoptimised and under the
  // sanitizers, some seconds a round. There the large gates' hints are the
  // model's tests' to follow.
#ifdef NDEBUG
  constexpr std::size_t kGatesPlayed = 8;
#else
  constexpr std::size_t kGatesPlayed = 5;
#endif
  constexpr std::size_t kUndoPrefix = sizeof "undo " - 1;
  struct Player {
    std::size_t gate;
    LockPuzzle::Trail shifts;
    bool open;
  };
  std::mt19937 rng(7);
  std::map<std::string, int> answered;
  for (const std::uint32_t seed : {1u, 4294967295u}) {
    const talmeth::RunGenerator run = GeneratedRun(seed);
    std::vector<Player> players;
    for (std::size_t g = 0; g < std::min(run.puzzles.size(), kGatesPlayed); ++g) {
      players.push_back({g, {}, false});
      // Halfway along the known way a detour can be undone back to it; from
      // the start it is reset.
      for (const std::size_t along : {run.ways[g].size() / 2, std::size_t{0}}) {
        if (g >= kGatesWithDetours) {
          break;
        }
        LockPuzzle::Trail shifts = Prefix(run.ways[g], along);
        const LockPuzzle::Trail detour =
            Detour(talmeth::LocksOnWay(run.puzzles[g], shifts).back(), kDetourShifts, rng);
        shifts.insert(shifts.end(), detour.begin(), detour.end());
        players.push_back({g, shifts, false});
      }
    }
    for (int round = 0; round < kRounds; ++round) {
      std::vector<Player*> playing;
      std::string input;
      for (Player& player : players) {
        if (!player.open) {
          playing.push_back(&player);
          input += HintLine(player.gate, player.shifts) + "\n";
        }
      }
      if (playing.empty()) {
        break;
      }
      const Outcome outcome = RunTool({"--hint", std::to_string(seed)}, input);
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      const std::vector<std::string> answers = Lines(outcome.out);
      ASSERT_EQ(answers.size(), playing.size()) << outcome.out;
      for (std::size_t i = 0; i < answers.size(); ++i) {
        Player& player = *playing[i];
        const std::string& answer = answers[i];
        const std::string shown =
            "seed " + std::to_string(seed) + ": " + HintLine(player.gate, player.shifts);
        if (answer == "open") {
          ++answered["open"];
          player.open = true;
        } else if (answer == "reset") {
          ++answered["reset"];
          ASSERT_FALSE(player.shifts.empty()) << shown;
          player.shifts.clear();
        } else if (answer.rfind("undo ", 0) == 0) {
          ++answered["undo"];
          const std::size_t undos = std::stoul(answer.substr(kUndoPrefix));
          // Never further back than the way itself: a lock nearer may have a
          // way of its own, by shifts back to it.
          const std::size_t back = ShiftsBackToTheWay(run, player.gate, player.shifts);
          ASSERT_LE(undos, back == 0 ? player.shifts.size() : back) << shown;
          ASSERT_GE(undos, 1u) << shown;
          player.shifts.resize(player.shifts.size() - undos);
        } else {
          ++answered["shift"];
          const talmeth::MoveReading shift = talmeth::ReadMove(answer);
          ASSERT_TRUE(shift.move && shift.move->kind == talmeth::Move::Kind::ShiftLine)
              << shown << ": " << answer;
          // The tool itself refuses a shift the lock does not take, in the
          // next round.
          player.shifts.push_back({shift.move->direction, shift.move->index});
        }
      }
    }
    for (const Player& player : players) {
      EXPECT_TRUE(player.open) << "seed " << seed << ": " << HintLine(player.gate, player.shifts)
                               << " still closed after " << kRounds << " rounds";
    }
  }
  // The detours lead to every kind of answer but reset, which only a lock
  // with no way back by shifts and no undo to a lock with a way gets, so
  // each is followed here.
  for (const std::string kind : {"open", "shift", "undo"}) {
    EXPECT_GT(answered[kind], 0) << kind;
  }
}

}  // namespace
