#include "features/monitors/edid/edid_descriptor.h"

namespace dravolin {

std::string_view edidDescriptorTagName(EdidDescriptorTag tag) {
  switch (tag) {
    case EdidDescriptorTag::detailedTiming:
      return "detailedTiming";
    case EdidDescriptorTag::monitorName:
      return "monitorName";
    case EdidDescriptorTag::monitorRangeLimits:
      return "monitorRangeLimits";
    case EdidDescriptorTag::monitorSerialNumber:
      return "monitorSerialNumber";
    case EdidDescriptorTag::unspecifiedText:
      return "unspecifiedText";
    case EdidDescriptorTag::colorPoint:
      return "colorPoint";
    case EdidDescriptorTag::standardTimingsExt:
      return "standardTimingsExt";
    case EdidDescriptorTag::displayColorManagement:
      return "displayColorManagement";
    case EdidDescriptorTag::cvt3byteTimingCodes:
      return "cvt3byteTimingCodes";
    case EdidDescriptorTag::establishedTimingsIII:
      return "establishedTimingsIII";
    case EdidDescriptorTag::dummy:
      return "dummy";
    case EdidDescriptorTag::unknown:
      return "unknown";
  }
  return "unknown";
}

}  // namespace dravolin
