#pragma once
// The maker's web address, printed in the ticket banner and in every report's page header.
namespace q {

inline constexpr const char* kMakerWebAddress = "www.halverix.example";

}  // namespace q
