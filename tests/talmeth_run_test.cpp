// Runs the talmeth-run tool as a person would and checks what it prints and
// its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

Outcome RunTool(const std::vector<std::string>& arguments) {
  // ctest runs every test case as a process of its own, side by side: the
  // files are this process's alone.
  const std::string prefix = ::testing::TempDir() + "talmeth_run_" + std::to_string(getpid());
  const std::string out_path = prefix + "_out.txt";
  const std::string err_path = prefix + "_err.txt";
  std::vector<std::string> words = {TALMETH_RUN};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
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

}  // namespace
