/*
 * Checks the layer table by itself, with no scene: names to indices and back, bit masks built from
 * names, and the matrix of which layers collide. Each test makes its own PhysicsLayers, so
 * renaming or masking in one cannot reach another or the project's table.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Log.h"

using eng::LogLevel;
using eng::PhysicsLayers;

TEST(PhysicsLayers, BuiltInLayersExistByNameAndIndex) {
  PhysicsLayers layers;
  struct Case {
    const char* name;
    int index;
  };
  for (Case c : {Case{"Default", PhysicsLayers::Default}, Case{"Ground", PhysicsLayers::Ground},
                 Case{"Character", PhysicsLayers::Character}, Case{"Ragdoll", PhysicsLayers::Ragdoll},
                 Case{"PickupObjects", PhysicsLayers::PickupObjects}}) {
    EXPECT_EQ(layers.IndexOf(c.name), c.index);
    EXPECT_EQ(layers.Name(c.index), c.name);
  }
  EXPECT_EQ(layers.IndexOf("Nothing"), -1);
  EXPECT_EQ(layers.IndexOf(""), -1);  // unnamed layers are not found by the empty name
  // Valid indices end at 31; one past the end gives an empty name.
  EXPECT_EQ(layers.Name(40), "");
  EXPECT_TRUE(layers.Collides(PhysicsLayers::Character, PhysicsLayers::Ground));
}

TEST(PhysicsLayers, MaskFromNamesAndUnknownNamesLogged) {
  PhysicsLayers layers;
  // Literal bits pin Ground to 1 and Character to 2, so the mask is 2 | 4 = 6.
  EXPECT_EQ(layers.Mask({"Ground", "Character"}), (1u << 1) | (1u << 2));
  eng::LogCapture capture;
  // An unknown name adds no bit, and the known ones still count.
  EXPECT_EQ(layers.Mask({"Ground", "Water"}), 1u << 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown layer 'Water'"));
  EXPECT_EQ(layers.Mask(std::vector<std::string>{"Ragdoll"}), 1u << 3);
}

TEST(PhysicsLayers, ResolveNamesTheContentPlace) {
  PhysicsLayers layers;
  eng::LogCapture capture;
  EXPECT_EQ(layers.Resolve("Ragdoll", "Characters/Guard.prefab: Root/Hips._layer"), 3);
  EXPECT_FALSE(layers.Resolve("Ragdol", "Characters/Guard.prefab: Root/Hips._layer"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Characters/Guard.prefab: Root/Hips._layer: unknown physics layer 'Ragdol'"));
}

TEST(PhysicsLayers, NamingRulesAndSymmetricMatrix) {
  PhysicsLayers layers;
  eng::LogCapture capture;
  EXPECT_TRUE(layers.SetName(8, "Water"));
  EXPECT_EQ(layers.IndexOf("Water"), 8);
  EXPECT_FALSE(layers.SetName(9, "Water"));      // taken
  EXPECT_FALSE(layers.SetName(2, "Hero"));       // built-in
  EXPECT_FALSE(layers.SetName(32, "Outside"));   // no such layer
  EXPECT_EQ(capture.Count(LogLevel::Error), 3);
  uint64_t version = layers.Version();
  layers.SetCollides(PhysicsLayers::Character, PhysicsLayers::Ragdoll, false);
  // Asked in the opposite order to the call above: one call has to clear both directions.
  EXPECT_FALSE(layers.Collides(PhysicsLayers::Ragdoll, PhysicsLayers::Character));
  EXPECT_EQ(layers.CollisionMask(PhysicsLayers::Character) & (1u << PhysicsLayers::Ragdoll), 0u);
  // A changed matrix needs a new version number, so that a reader can notice by comparing
  // versions.
  EXPECT_NE(layers.Version(), version);
}
