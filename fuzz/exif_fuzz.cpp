// libFuzzer target: the EXIF reader and the picture-size probe on any bytes. Besides the
// sanitizers' findings it stops on a result that breaks the readers' promises.

#include "common/exif/ExifReader.h"
#include "common/exif/PictureFitSize.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ld::exif;
    const ByteView bytes(data, size);
    for (const bool details : {true, false}) {
        ExifReader reader;
        const ExifResult result = reader.readBuffer(bytes, details);
        for (const ExifLine& line : result.lines) {
            // Tag lines only after a valid TIFF header; notice lines carry no tag.
            LD_FUZZ_REQUIRE(line.directory == Directory::None ? line.tag == 0 : result.ok);
        }
        for (const auto& slot : result.slotTexts)
            LD_FUZZ_REQUIRE(details || !slot.has_value());
        LD_FUZZ_REQUIRE(result.messages.size() <= 1);
    }
    for (int type = 0; type <= 3; ++type) {
        ByteSource source(bytes);
        const PictureSize picture = ProbePicture(source, type);
        if (picture.status != ProbeStatus::Ok)
            continue;
        LD_FUZZ_REQUIRE(picture.width > 0 && picture.height > 0);
        int height = -1;
        int width = -1;
        int error = 0;
        LD_FUZZ_REQUIRE(
            FitPictureSize(picture.height, picture.width, 4500, 6000, height, width, error));
        LD_FUZZ_REQUIRE(height >= 0 && height <= 4500 && width >= 0 && width <= 6000);
        LD_FUZZ_REQUIRE(height == 4500 || width == 6000);
    }
    return 0;
}
