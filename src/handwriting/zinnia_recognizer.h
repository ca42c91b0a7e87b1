#pragma once
// The handwriting recognizer of the system: libzinnia with the Japanese
// model of the tegaki-zinnia-japanese package. The library is opened at run
// time, with the model, on first use, so that the program starts without
// either and only the drawing pad reports what is missing.

#include "handwriting/recognizer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lexi::handwriting {

// The packages named in the messages.
inline constexpr const char* kZinniaLibraryPackage = "libzinnia0";
inline constexpr const char* kZinniaModelPackage = "tegaki-zinnia-japanese";

// The library's file name as the loader finds it (its soname) and the
// model's path as the packages install them.
[[nodiscard]] std::string DefaultZinniaLibrary();
[[nodiscard]] std::filesystem::path DefaultZinniaModel();

struct ZinniaSetup {
    std::string library = DefaultZinniaLibrary();
    std::filesystem::path model = DefaultZinniaModel();
};

// The default setup, with the model and the library replaced by the
// environment's LEXIDORI_HANDWRITING_MODEL and LEXIDORI_ZINNIA_LIBRARY when
// they are set and not empty.
[[nodiscard]] ZinniaSetup ZinniaSetupFromEnvironment();

class ZinniaRecognizer final : public StrokeRecognizer {
  public:
    explicit ZinniaRecognizer(ZinniaSetup setup = {});
    ~ZinniaRecognizer() override;
    ZinniaRecognizer(const ZinniaRecognizer&) = delete;
    ZinniaRecognizer& operator=(const ZinniaRecognizer&) = delete;

    // Opens the library and reads the model unless that was done. The error
    // names the package to install: 'Handwriting recognition needs the
    // package tegaki-zinnia-japanese: the model "<path>" is missing.', or
    // libzinnia0 when the library cannot be opened or lacks a function, or
    // both packages when both are missing. A failed load is tried again on
    // the next call (a package installed meanwhile is found).
    [[nodiscard]] Status load();
    [[nodiscard]] bool loaded() const noexcept { return m_loaded != nullptr; }
    // The number of characters the model knows; 0 before it is loaded.
    [[nodiscard]] std::size_t modelSize() const noexcept;

    // Loads on first use (load's errors), then classifies the strokes on
    // the 300 x 300 canvas. Answers Shift-JIS cannot hold are left out, so
    // fewer than maxCandidates may come back. More than kMaxStrokes strokes
    // or kMaxPoints points is an error.
    [[nodiscard]] Result<Candidates> recognize(const Strokes& strokes,
                                               std::size_t maxCandidates) override;

  private:
    struct Loaded;
    ZinniaSetup m_setup;
    std::unique_ptr<Loaded> m_loaded;
};

} // namespace lexi::handwriting
