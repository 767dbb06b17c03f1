#pragma once

#include <QUrl>

// The maker's web pages. The web site is a setting (KVHT_WEB_SITE); without it both are empty and
// nothing is opened.
QUrl MakerWebSite();
// The product page of this program on the maker's web site.
QUrl MakerProductPage();
