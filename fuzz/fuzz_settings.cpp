// Arbitrary bytes as the settings file: every setting and font is read, written back and read
// again. Must not crash, hang or overread, and what was written must read back the same.
#include "store/Profile.h"
#include "store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool sameFont(const ReportFont& a, const ReportFont& b)
{
    return a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.pitchAndFamily == b.pitchAndFamily && a.face == b.face &&
           a.charset == b.charset && a.rgb == b.rgb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxSettingsBytes)
        size = kMaxSettingsBytes; // the size the settings file is read up to
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Profile profile = Profile::parse(bytes);

    GeneralSettings settings = ReadSettings(profile);
    check(settings.dialing == 0 && settings.leftMargin <= 99 && settings.topMargin <= 99 &&
          settings.barStyle <= 4);
    const char* language = size % 2 ? "rus" : "HT";
    ReportFonts fonts;
    LoadFonts(profile, false, language, fonts);
    for (const ReportFont& f : fonts.fonts)
        check(f.height != 0 && f.face.size() <= static_cast<std::size_t>(kMaxFaceName));

    WriteSettings(profile, settings);
    WriteLocalCongregation(profile, settings.localCongregation);
    SaveFonts(profile, fonts);

    const std::string written = profile.serialize();
    const Profile back = Profile::parse(written);
    check(back.serialize() == written);

    const GeneralSettings again = ReadSettings(back);
    check(again.title == settings.title && again.barColor == settings.barColor &&
          again.localCongregation == settings.localCongregation && again.leftMargin == settings.leftMargin &&
          again.topMargin == settings.topMargin && again.barStyle == settings.barStyle &&
          again.autoCap == settings.autoCap && again.serviceYear == settings.serviceYear);
    ReportFonts reread;
    LoadFonts(back, false, language, reread);
    for (int i = 0; i < 8; ++i)
        check(sameFont(reread.fonts[i], fonts.fonts[i]));
    return 0;
}
