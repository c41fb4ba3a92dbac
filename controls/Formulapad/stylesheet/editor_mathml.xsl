<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns the formula editor's MathML (mixed numbers, numeric fractions, progression members, intervals,
     typed characters, one-argument roots, fences) into standard MathML, which a browser draws. Elements are
     matched by local name, so a stored formula converts with or without its namespace declaration. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1998/Math/MathML">
  <xsl:output method="xml" encoding="UTF-8" omit-xml-declaration="yes"/>

  <!-- Everything else: the same element in the MathML namespace, attributes and children converted. -->
  <xsl:template match="*">
    <xsl:element name="{local-name()}" namespace="http://www.w3.org/1998/Math/MathML">
      <xsl:copy-of select="@*[namespace-uri() = '']"/>
      <xsl:apply-templates/>
    </xsl:element>
  </xsl:template>

  <!-- A mixed number: the integer part, then the fraction. -->
  <xsl:template match="*[local-name() = 'mtmf']">
    <mrow>
      <xsl:apply-templates select="*[local-name() = 'mtint']/node()"/>
      <mfrac>
        <mrow><xsl:apply-templates select="*[local-name() = 'mtnum']/node()"/></mrow>
        <mrow><xsl:apply-templates select="*[local-name() = 'mtden']/node()"/></mrow>
      </mfrac>
    </mrow>
  </xsl:template>

  <xsl:template match="*[local-name() = 'mtsf']">
    <mfrac>
      <mrow><xsl:apply-templates select="*[local-name() = 'mtnum']/node()"/></mrow>
      <mrow><xsl:apply-templates select="*[local-name() = 'mtden']/node()"/></mrow>
    </mfrac>
  </xsl:template>

  <!-- A progression member: the member index in parentheses below the name, as the editor draws it. -->
  <xsl:template match="*[local-name() = 'msq']">
    <msub>
      <xsl:apply-templates select="*[1]"/>
      <mrow><mo>(</mo><xsl:apply-templates select="*[2]"/><mo>)</mo></mrow>
    </msub>
  </xsl:template>

  <xsl:template match="*[local-name() = 'interval']">
    <mrow>
      <mo><xsl:value-of select="@open"/></mo>
      <xsl:apply-templates select="*[1]"/>
      <mo separator="true">;</mo>
      <xsl:apply-templates select="*[2]"/>
      <mo><xsl:value-of select="@close"/></mo>
    </mrow>
  </xsl:template>

  <!-- The editor's root has one child, the radicand: a square root. -->
  <xsl:template match="*[local-name() = 'mroot'][count(*) = 1]">
    <msqrt><xsl:apply-templates/></msqrt>
  </xsl:template>

  <!-- Fences as explicit brackets: browsers following MathML Core draw no mfenced. -->
  <xsl:template match="*[local-name() = 'mfenced']">
    <mrow>
      <mo>
        <xsl:choose>
          <xsl:when test="@open"><xsl:value-of select="@open"/></xsl:when>
          <xsl:otherwise>(</xsl:otherwise>
        </xsl:choose>
      </mo>
      <xsl:apply-templates/>
      <mo>
        <xsl:choose>
          <xsl:when test="@close"><xsl:value-of select="@close"/></xsl:when>
          <xsl:otherwise>)</xsl:otherwise>
        </xsl:choose>
      </mo>
    </mrow>
  </xsl:template>

  <!-- Typed characters: an operator inside mo, the constants and special atoms as identifiers. -->
  <xsl:template match="*[local-name() = 'mo'][count(node()) = 1][*[local-name() = 'char']]">
    <mo><xsl:apply-templates select="*" mode="symbol"/></mo>
  </xsl:template>

  <xsl:template match="*[local-name() = 'char']">
    <xsl:choose>
      <xsl:when test="@type = 'true' or @type = 'false'">
        <mi mathvariant="normal"><xsl:apply-templates select="." mode="symbol"/></mi>
      </xsl:when>
      <xsl:when test="starts-with(@type, 'sa')">
        <mi><xsl:apply-templates select="." mode="symbol"/></mi>
      </xsl:when>
      <xsl:otherwise>
        <mo><xsl:apply-templates select="." mode="symbol"/></mo>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="*" mode="symbol">
    <xsl:choose>
      <xsl:when test="@type = 'true'">True</xsl:when>
      <xsl:when test="@type = 'false'">False</xsl:when>
      <xsl:when test="@type = 'less'">&lt;</xsl:when>
      <xsl:when test="@type = 'more'">&gt;</xsl:when>
      <xsl:when test="@type = 'LessEqual'">&#x2264;</xsl:when>
      <xsl:when test="@type = 'MoreEqual'">&#x2265;</xsl:when>
      <xsl:when test="@type = 'Perpendicular' or @type = 'smartPerpendicular'">&#x22A5;</xsl:when>
      <xsl:when test="@type = 'smartLH'">&#x2208;</xsl:when>
      <xsl:when test="@type = 'smartNotLH'">&#x2209;</xsl:when>
      <xsl:when test="@type = 'NotE'">&#x2260;</xsl:when>
      <xsl:when test="@type = 'smartGradus'">&#xB0;</xsl:when>
      <xsl:when test="@type = 'smartAngle'">&#x2220;</xsl:when>
      <xsl:when test="@type = 'smartVOO'">&#x21D4;</xsl:when>
      <xsl:when test="@type = 'smartLO'">&#x21D0;</xsl:when>
      <xsl:when test="@type = 'smartRO'">&#x21D2;</xsl:when>
      <xsl:when test="@type = 'smartUnion'">&#x222A;</xsl:when>
      <xsl:when test="@type = 'smartCross'">&#x2229;</xsl:when>
      <xsl:when test="@type = 'PlusMinus'">&#xB1;</xsl:when>
      <xsl:when test="@type = 'saInf'">&#x221E;</xsl:when>
      <xsl:when test="@type = 'saEset'">&#x2205;</xsl:when>
      <xsl:when test="@type = 'saReal'">&#x211D;</xsl:when>
      <xsl:when test="@type = 'saAlpha'">&#x3B1;</xsl:when>
      <xsl:when test="@type = 'saBetta'">&#x3B2;</xsl:when>
      <xsl:when test="@type = 'saGamma'">&#x3B3;</xsl:when>
      <xsl:when test="@type = 'saPi'">&#x3C0;</xsl:when>
      <xsl:otherwise>?</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
