// Materials and their instances, meshes made in code, lines and particles.
#include <gtest/gtest.h>

#include "platform/render/render.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;
using Materials = nba::testing::WorldFixture;

// The shared colour is set before the first call of material(), so the new instance has a value
// other than the default to copy. Later writes to either material must not reach the other.
TEST_F(Materials, RendererGetsItsOwnInstanceOnFirstUse) {
    auto shared = Material::Create("Lit");
    GameObject& a = CreatePrimitive(PrimitiveType::Cube, "A");
    GameObject& b = CreatePrimitive(PrimitiveType::Cube, "B");
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();
    ra->set_sharedMaterial(shared);
    rb->set_sharedMaterial(shared);
    shared->set_color(Color::red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());  // shared: both change

    // The first call of material() also puts the new instance in the renderer's sharedMaterial
    // slot. From here on ra no longer follows shared, while rb still does.
    const auto& own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color(), Color::red());  // a copy of the shared values
    EXPECT_EQ(ra->material(), own);         // made once
    EXPECT_EQ(ra->sharedMaterial(), own);
    own->set_color(Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());
}

// Reading a property that was never set gives a default instead of failing: 0 for an int, clear
// black for a named colour, but white for color(). A value written by name can be read by id,
// since both lead to the same slot.
TEST_F(Materials, NamedPropertiesAndTheirDefaults) {
    Material m(Shader::Find("Portal/Surface"));
    EXPECT_EQ(m.GetInt("_MaskID"), 0);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetColor("_Colour"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f));
    m.SetInt("_MaskID", 2);
    m.SetColor("_OutlineColour", Color::green());
    m.SetFloat("_Glow", 0.5f);
    // The offset is written by id before the material has any texture, and it must survive the
    // later SetTexture on the same property.
    const int mainTex = Shader::PropertyToID("_MainTex");
    m.SetTextureOffset(mainTex, {0.25f, 0.0f});
    auto rt = std::make_shared<RenderTexture>(16, 16);
    m.SetTexture("_MainTex", rt);
    EXPECT_EQ(m.GetInt(Shader::PropertyToID("_MaskID")), 2);
    EXPECT_EQ(m.GetColor("_OutlineColour"), Color::green());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(m.mainTexture(), rt);
    EXPECT_EQ(Shader::IDToProperty(mainTex), "_MainTex");
}

TEST_F(Materials, UnknownShadersAreLoggedAndFallBack) {
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_TRUE(logged(LogType::Error, "No/Such"));
    // The constructor accepts the null that Find returns for an unknown name, so shader() still
    // has a shader to refer to.
    Material m(Shader::Find("No/Such"));
    EXPECT_EQ(&m.shader(), Shader::fallback());
}

TEST_F(Materials, MeshesMadeInCodeCheckTheirTriangles) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 0));
    mesh.SetTriangles({0, 1, 2});
    // With edges (0,1,0) and (1,0,0) from the first corner, the cross product is (0,0,-1), which
    // is Vec3::back. The triangles must be set first, as their winding decides the sign.
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals()[0], Vec3::back);  // clockwise seen from -z
    // Three vertices allow indices 0 to 2. A list with a bad index is refused as a whole, and the
    // earlier valid triangles are dropped too.
    mesh.SetTriangles({0, 1, 7});
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(logged(LogType::Error, "out of range"));
    mesh.SetTriangles({0, 1});
    EXPECT_TRUE(logged(LogType::Error, "multiple of 3"));
}

TEST_F(Materials, BuiltinShapesFaceOutwards) {
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
          PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        const Mesh& m = *Mesh::Builtin(type);
        SCOPED_TRACE(m.name());
        ASSERT_FALSE(m.triangles().empty());
        for (size_t t = 0; t < m.triangles().size(); t += 3) {
            const Vector3 a = m.vertices()[m.triangles()[t]],
                          b = m.vertices()[m.triangles()[t + 1]],
                          c = m.vertices()[m.triangles()[t + 2]];
            // The cross product follows the winding order, so swapping two corners of a triangle
            // would flip its sign.
            const Vector3 face = Cross(b - a, c - a);
            // The sum of the three corner normals is not normalized, because only the sign of the
            // dot product is tested.
            const Vector3 n = m.normals()[m.triangles()[t]] + m.normals()[m.triangles()[t + 1]] +
                              m.normals()[m.triangles()[t + 2]];
            // A triangle with almost no area has no usable direction, so it is passed over. The
            // limit is on the squared length: 1e-12 stands for a length of 1e-6.
            if (SqrMagnitude(face) > 1e-12f) {
                ASSERT_GT(Dot(face, n), 0.0f) << "triangle " << t / 3;
            }
        }
    }
    EXPECT_EQ(Mesh::Builtin(PrimitiveType::Cube)->bounds().size(), Vector3(1.0f));
    EXPECT_EQ(Mesh::Builtin(PrimitiveType::Capsule)->bounds().size().y, 2.0f);
}

TEST_F(Materials, LinePositionsAndBounds) {
    GameObject& go = CreateGameObject("Beam");
    auto& line = go.AddComponent<LineRenderer>();
    line.set_positionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(2, {10, 0, 0});
    // Only indices 0 to 2 exist. A write past the end is logged and does not lengthen the line,
    // and a read past the end gives zero.
    line.SetPosition(5, {1, 1, 1});
    EXPECT_TRUE(logged(LogType::Error, "index 5 out of range"));
    EXPECT_EQ(line.GetPosition(1), Vec3::forward);  // the default second point stays
    EXPECT_EQ(line.GetPosition(9), Vec3::zero);
    line.set_startWidth(1.0f);
    line.set_endWidth(1.0f);
    go.transform().set_position({0, 5, 0});  // world-space points do not move with the object
    // The box grows by half the width around the points: 0 - 0.5 = -0.5 and 10 + 0.5 = 10.5 along
    // x.
    const Bounds b = line.bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max().x, 10.5f, 1e-4f);
    EXPECT_NEAR(b.center.y, 0.0f, 1e-4f);
    // The same points now count as local to the object, so its height of 5 is added to the centre.
    line.set_useWorldSpace(false);
    EXPECT_NEAR(line.bounds().center.y, 5.0f, 1e-4f);
}

TEST_F(Materials, ParticlesLiveTheirLifetimeAndFlyAlongForward) {
    GameObject& go = CreateGameObject("Sparks");
    go.transform().set_rotation(Euler(-90, 0, 0));  // forward = up
    auto& ps = go.AddComponent<ParticleSystem>();
    // Without a spread each particle flies straight along forward, so its position can be worked
    // out: 2 units/s for 0.25 s is 0.5 up.
    ps.set_coneAngle(0.0f);
    ps.set_startSpeed(2.0f);
    ps.set_startLifetime(0.5f);
    ps.set_maxParticles(10);
    // Emitting stops at maxParticles, so 10 of the 25 are made.
    ps.Emit(25);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_NEAR(ps.particles()[0].position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ps.particles()[0].position.x, 0.0f, 1e-4f);
    // The particles are now 0.55 s old, past their lifetime of 0.5 s.
    ps.Simulate(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.set_emissionRate(10.0f);
    ps.Simulate(0.35f);  // 3.5 due: 3 now, the half carries over
    EXPECT_EQ(ps.particleCount(), 3);
}

}  // namespace
