/*
 * Copies print title settings: the shared caption, font, height and all-pages flag through
 * AssignTitle, then each subclass's own fields.
 */
#include "cells/GdPrintTitles.h"

void TGdPrintTitleItem::AssignTitle(const TGdPrintTitleItem& Source)
{
    FCaption = Source.FCaption;
    FFont = Source.FFont;
    FHeight = Source.FHeight;
    FPrintOnAllPages = Source.FPrintOnAllPages;
}

void TGdPageColontitle::Assign(const TGdPageColontitle& Source)
{
    AssignTitle(Source);
    FStyle.Assign(Source.FStyle);
    FCol = Source.FCol;
    FRow = Source.FRow;
}

void TGdReportTitle::Assign(const TGdReportTitle& Source)
{
    AssignTitle(Source);
    FAlign = Source.FAlign;
}
