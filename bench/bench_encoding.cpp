// bench-libs: lexi_jtext
// EUC-JP to Shift-JIS over the whole EDICT from the Debian package: our
// ConvertEncoding beside glibc's iconv (EUC-JP -> CP932) on the same bytes.
// The file is read from $LEXI_EDICT_EUC (default /usr/share/edict/edict).

#include "jtext/encoding.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

const std::string& edictEuc() {
    static const std::string bytes = [] {
        const char* env = std::getenv("LEXI_EDICT_EUC");
        const std::string path = env != nullptr ? env : "/usr/share/edict/edict";
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void BM_ConvertEncodingEucToSjis(benchmark::State& state) {
    const std::string& euc = edictEuc();
    for (auto _ : state) {
        std::string sjis =
            lexi::jtext::ConvertEncoding(euc, lexi::jtext::encEuc, lexi::jtext::encSjis);
        benchmark::DoNotOptimize(sjis.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(euc.size()));
}
BENCHMARK(BM_ConvertEncodingEucToSjis)->Unit(benchmark::kMillisecond);

// iconv with the same output handling as ours: the output reserved once, and
// a character it cannot convert (the JIS X 0212 ones) written as the geta mark.
void BM_IconvEucToCp932(benchmark::State& state) {
    const std::string& euc = edictEuc();
    iconv_t cd = iconv_open("CP932", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open(CP932, EUC-JP) failed");
        return;
    }
    for (auto _ : state) {
        std::string sjis(euc.size() + 16, '\0');
        char* in = const_cast<char*>(euc.data());
        std::size_t inLeft = euc.size();
        char* out = sjis.data();
        std::size_t outLeft = sjis.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break;
            const std::size_t skip = static_cast<unsigned char>(*in) == 0x8F ? 3 : 1;
            const std::size_t n = skip < inLeft ? skip : inLeft;
            in += n;
            inLeft -= n;
            if (outLeft < 2)
                break;
            *out++ = '\x81';
            *out++ = '\xAC';
            outLeft -= 2;
        }
        sjis.resize(sjis.size() - outLeft);
        benchmark::DoNotOptimize(sjis.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(euc.size()));
}
BENCHMARK(BM_IconvEucToCp932)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
