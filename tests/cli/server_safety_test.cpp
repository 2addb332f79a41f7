// A hostile or broken server: samples named like the user's files or the program's own, a base
// image of the wrong size or age, bodies without end, programs that are no use. Every call is a
// run of the quelmo program against a web server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "flash/layout.h"
#include "support/http_server.h"
#include "support/workdir_cli.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// A base image of `size` bytes with data version `version` at bytes 256..259.
std::string BaseImage(int32_t version, size_t size = flash::kBaseImageEnd) {
    std::string bytes(size, '\xFF');
    for (int i = 0; i < 4; ++i) bytes[256 + i] = static_cast<char>(static_cast<uint32_t>(version) >> (8 * i));
    return bytes;
}

class ServerSafety : public WorkdirCli {
protected:
    // `quelmo args` against the server, cut off after a minute whatever happens.
    Output Against(const ScriptedServer& server, const std::string& args) {
        return Run(args, "QUELMO_SERVER=" + ShellQuote(server.Address()) + " timeout 60 ");
    }
    // A real project archive, made by the program itself.
    std::string SampleArchive() {
        const fs::path maker = dir_ / "maker";
        WriteFile(maker / "default.bin", BaseImage(1));
        const std::string q = ShellQuote(QUELMO_CLI_PATH) + " --workdir " + Q(maker);
        EXPECT_EQ(Shell(q + " project new sample " + Q(dir_ / "made.gpu") + " >/dev/null && " + q +
                        " project save >/dev/null"),
                  0);
        return ReadFile(dir_ / "made.gpu");
    }
};

// A server sample of the name of a user's file went over that file; one named default.bin
// replaced the base image with an archive.
TEST_F(ServerSafety, ServerSamplesNeverReplaceAFile) {
    const std::string archive = SampleArchive();
    ASSERT_FALSE(archive.empty());
    ScriptedServer server({{"/wd/gpu/mine.gpu", {archive}}, {"/wd/gpu/default.bin", {archive}},
                           {"/wd/gpu/ser.ini", {archive}}, {"/wd/gpu/temp", {archive}}, {"/wd/gpu/sd", {archive}}});
    WriteFile(work() / "mine.gpu", "the user's own project");
    WriteFile(work() / "default.bin", BaseImage(1));
    WriteFile(work() / "ser.ini",
              "#D mine.gpu(a sample)\r\n#D default.bin(x)\r\n#D ser.ini(x)\r\n#D temp(x)\r\n#D sd(x)\r\n");
    const auto own = Snapshot(work());

    const Output list = Against(server, "samples list");
    EXPECT_EQ(list.out.find("default.bin"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("ser.ini"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("temp"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("sd("), std::string::npos) << list.out;
    for (const char* name : {"default.bin", "ser.ini", "temp", "sd"}) {
        EXPECT_NE(Against(server, std::string("samples open ") + name).code, 0) << name;
        EXPECT_EQ(ReadFile(work() / "default.bin"), own.at("default.bin")) << name;
        EXPECT_EQ(ReadFile(work() / "ser.ini"), own.at("ser.ini")) << name;
    }

    const Output open = Against(server, "samples open mine.gpu");
    EXPECT_EQ(open.code, 0) << open.err;
    EXPECT_EQ(ReadFile(work() / "mine.gpu"), "the user's own project");
    EXPECT_EQ(ReadFile(work() / "mine-2.gpu"), archive);
    EXPECT_NE(Info().find("\nfile: " + (work() / "mine-2.gpu").string() + "\n"), std::string::npos);
    // Fetched again, it opens from the copy that is still the same.
    ASSERT_EQ(Run("project close --no-save").code, 0);
    EXPECT_EQ(Against(server, "samples open mine.gpu").code, 0);
    EXPECT_FALSE(fs::exists(work() / "mine-3.gpu"));
}

// A 300-byte base image was taken, and every build drew garbage: a base image must have the
// base image's size and carry at least the data version the server names.
TEST_F(ServerSafety, ABaseImageOfTheWrongSizeOrVersionIsRefused) {
    const std::string good = BaseImage(1);
    const struct {
        const char* what;
        std::string served;
        bool taken;
    } cases[] = {
        {"300 bytes", BaseImage(5, 300), false},
        {"one byte short", BaseImage(5, flash::kBaseImageEnd - 1), false},
        {"older than #F", BaseImage(4), false},
        {"whole and new", BaseImage(5), true},
        {"a whole flash image", BaseImage(6, flash::kImageSize), true},
    };
    for (const auto& c : cases) {
        WriteFile(work() / "default.bin", good);
        ScriptedServer server({{"/wd/getinfo.php", {"#F 5\r\n"}}, {"/wd/default.bin", {c.served}}});
        const Output r = Against(server, "update-check");
        if (c.taken) {
            EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
            EXPECT_TRUE(ReadFile(work() / "default.bin") == c.served) << c.what;
        } else {
            EXPECT_EQ(r.code, 1) << c.what;
            EXPECT_NE(r.out.find("default.bin 文件没有下载成功,请重新启动下载."), std::string::npos) << c.what << ": " << r.out;
            EXPECT_TRUE(ReadFile(work() / "default.bin") == good) << c.what;
        }
    }
}

// Bodies without end once filled the disk and never finished: each kind of download has its
// bound, and a body over it fails and keeps the old file.
TEST_F(ServerSafety, BodiesWithoutEndAreCutAtTheirBound) {
    const std::string megabyte(1 << 20, 'x');
    WriteFile(work() / "default.bin", BaseImage(1));
    WriteFile(work() / "ser.ini", "#F 1\r\n#D old.gpu\r\n");
    {
        ScriptedServer server({{"/wd/getinfo.php", {"#D " + megabyte, std::string::npos, true}}});
        const auto t0 = std::chrono::steady_clock::now();
        const Output r = Against(server, "update-check");
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
        EXPECT_NE(r.err.find("could not be downloaded"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(work() / "ser.ini"), "#F 1\r\n#D old.gpu\r\n");
    }
    {
        ScriptedServer server({{"/wd/getinfo.php", {"#F 9\r\n#D big.gpu\r\n"}},
                               {"/wd/default.bin", {megabyte, std::string::npos, true}},
                               {"/wd/gpu/big.gpu", {megabyte, std::string::npos, true}}});
        auto t0 = std::chrono::steady_clock::now();
        const Output base = Against(server, "update-check");
        EXPECT_EQ(base.code, 1);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
        EXPECT_EQ(ReadFile(work() / "default.bin"), BaseImage(1));

        t0 = std::chrono::steady_clock::now();
        const Output sample = Against(server, "samples open big.gpu");
        EXPECT_EQ(sample.code, 1);
        EXPECT_NE(sample.err.find("larger than"), std::string::npos) << sample.err;
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(50));
        EXPECT_FALSE(fs::exists(work() / "big.gpu"));
    }
    for (const auto& [name, bytes] : Snapshot(work())) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

}  // namespace
}  // namespace quelmo::test
