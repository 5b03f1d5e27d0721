#pragma once

namespace QVO::ProductInfo
{
/** The texts the editor shows about the product. */
constexpr const char* productName = "ZLT-4";
constexpr const char* versionText = "3.0.0";
constexpr const char* buildText = "332";

/** The maker's web pages the editor opens in the default browser. */
constexpr const char* homePage = "https://www.example.com/quorvane/";
constexpr const char* accountPage = "https://www.example.com/quorvane/account/";
constexpr const char* manualWebCopy = "https://www.example.com/quorvane/manuals/ZLT-4.pdf";

} // namespace QVO::ProductInfo
