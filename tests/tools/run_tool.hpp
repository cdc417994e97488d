// Runs the real tumblewick-puzzle binary for the tool tests: standard input from a
// string, standard output, standard error and the exit status captured.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tw::test {

struct ToolRun {
    int status = -1;  // the exit status, or 128 + signal when the tool was killed
    std::string out;
    std::string err;
};

// An unnamed temporary file; files rather than pipes, so a chatty tool can never block.
class TempFile {
  public:
    TempFile() : _file(std::tmpfile()) {}
    ~TempFile() {
        if (_file != nullptr) std::fclose(_file);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fileno(_file); }
    void write(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), _file);
        std::fflush(_file);
        std::rewind(_file);
    }
    std::string read_all() {
        std::rewind(_file);
        std::string text;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0)
            text.append(buffer, n);
        return text;
    }

  private:
    std::FILE* _file;
};

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tw-tool-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

// Runs `program` with `args`, `input` on its standard input. `env` holds "NAME=value" entries
// that replace or add to the test's own environment.
inline ToolRun run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input = "",
                           const std::vector<std::string>& env = {}) {
    TempFile in;
    TempFile out;
    TempFile err;
    in.write(input);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // Built before the fork: the child only calls what is safe between fork and exec.
    std::vector<std::string> env_words;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const size_t eq = entry.find('=');
        const std::string name = entry.substr(0, eq == std::string::npos ? 0 : eq + 1);
        bool replaced = false;
        for (const std::string& extra : env)
            replaced = replaced || (!name.empty() && extra.compare(0, name.size(), name) == 0);
        if (!replaced) env_words.push_back(entry);
    }
    env_words.insert(env_words.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& w : env_words)
        envp.push_back(w.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in.fd(), 0);
        dup2(out.fd(), 1);
        dup2(err.fd(), 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int wstatus = 0;
    ToolRun run;
    if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) return run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = out.read_all();
    run.err = err.read_all();
    return run;
}

// The puzzle tool, which most tool tests drive.
inline ToolRun run_tool(const std::vector<std::string>& args, const std::string& input = "",
                        const std::vector<std::string>& env = {}) {
    return run_program(TUMBLEWICK_PUZZLE_TOOL, args, input, env);
}

}  // namespace tw::test
