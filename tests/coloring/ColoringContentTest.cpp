/*
 * Checks the colouring art by running each PNG through the region finder and looking at the areas
 * it yields. Outline pictures need enough areas of a usable size, while splash shapes need exactly
 * one that spans the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "coloring/ImageProcessor.h"
#include "coloring/multipart/PartSquare.h"
#include "support/Harness.h"

namespace {
std::vector<std::string> Pictures(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(Harness::ContentDir() + "/art/coloring/" + folder))
        if (e.path().extension() == ".png") out.push_back(e.path().string());
    // Directory order is unspecified, so sorting keeps failures in a stable order.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(ColoringContent, EveryPictureHasClosedOutlinesAroundFiveToThirtyAreasAFingerCanHit) {
    const auto pictures = Pictures("pictures");
    EXPECT_EQ(pictures.size(), 26u);
    for (const std::string& path : pictures) {
        Image art;
        ASSERT_TRUE(Image::LoadPng(path, art)) << path;
        RegionTable regions;
        ImageProcessor(art, regions);
        int big = 0;
        // An area of 400 pixels is as large as a 20 by 20 square; smaller ones do not count
        // towards the five but do towards the limit of thirty.
        for (int k = 0; k < regions.Count(); ++k) big += regions.Mask(k).PixelCount >= 400;
        EXPECT_GE(big, 5) << path;
        EXPECT_LE(regions.Count(), 30) << path;
    }
}

TEST(ColoringContent, EverySplashShapeIsOneAreaWhoseSquareIsTheWholePicture) {
    const auto shapes = Pictures("splash");
    EXPECT_EQ(shapes.size(), 6u);
    for (const std::string& path : shapes) {
        Image art;
        ASSERT_TRUE(Image::LoadPng(path, art)) << path;
        RegionTable regions;
        ImageProcessor(art, regions);
        ASSERT_EQ(regions.Count(), 1) << path;
        const PartSquare s = PartSquare::Of(regions.Mask(0));
        EXPECT_EQ(s.size, art.width) << path;
        EXPECT_EQ(art.width, art.height) << path;
        EXPECT_EQ(s.x0, 0) << path;
        EXPECT_EQ(s.y0, 0) << path;
    }
}
